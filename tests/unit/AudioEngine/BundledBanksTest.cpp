// The bundled banks load, every sample decodes, and the music loop and an effect are heard.
#include "support/AudioTestSupport.h"

#include "Platform/Audio/Studio/System.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestrinEngine::AudioLayer;
using KestrinTest::MixMilliseconds;
using KestrinTest::Rms;

namespace {

// Takes one offline studio system along the path of a sound: load the bank files, find the buses,
// decode the samples, list the events, then start two of them and measure the mix. ASSERT guards
// the steps whose handles later calls depend on, so a failed load ends the test there. The checks
// inside the loops that need no such guard use EXPECT and print the bus or path, so one run
// reports several bad entries.
TEST(BundledBanksTest, MasterBankLoadsItsBusesAndEverySample)
{
    KestrinTest::OfflineAudio offline;
    Studio::System* system = nullptr;
    ASSERT_EQ(Studio::System::create(&system), OK);
    ASSERT_EQ(system->initialize(64, STUDIO_INIT_NORMAL, INIT_NORMAL, nullptr), OK);
    Studio::Bank bank;
    ASSERT_EQ(
        system->loadBankFile(KESTRIN_SOURCE_DIR "/Resources/Banks/Master Bank.bank", STUDIO_LOAD_BANK_NORMAL, &bank),
        OK);
    Studio::Bank strings;
    ASSERT_EQ(system->loadBankFile(KESTRIN_SOURCE_DIR "/Resources/Banks/Master Bank.strings.bank",
                                   STUDIO_LOAD_BANK_NORMAL, &strings),
              OK);
    char path[64];
    ASSERT_EQ(bank.getPath(path, sizeof path, nullptr), OK);
    EXPECT_STREQ(path, "bank:/Master Bank");
    for (const char* bus : {"vca:/Music", "vca:/Ambiance", "vca:/SFX", "vca:/Dialogue"}) {
        Studio::VCA vca;
        EXPECT_EQ(system->getVCA(bus, &vca), OK) << bus;
    }
    ASSERT_EQ(bank.loadSampleData(), OK);
    int count = 0;
    ASSERT_EQ(bank.getEventCount(&count), OK);
    // The count sizes the array and is then passed as its capacity; the same variable receives the
    // number written.
    std::vector<Studio::EventDescription> events(static_cast<size_t>(count));
    ASSERT_EQ(bank.getEventList(events.data(), count, &count), OK);
    for (const auto& event : events) {
        int length = 0;
        event.getPath(path, sizeof path, nullptr);
        EXPECT_EQ(event.getLength(&length), OK) << path;
        EXPECT_GT(length, 50) << path;
    }

    for (const char* name : {"event:/Music/MainMusic", "event:/SFX/Jump"}) {
        Studio::EventDescription description;
        ASSERT_EQ(system->getEvent(name, &description), OK);
        Studio::EventInstance instance;
        ASSERT_EQ(description.createInstance(&instance), OK);
        ASSERT_EQ(instance.start(), OK);
        EXPECT_GT(Rms(MixMilliseconds(*system, 150)), 0.02) << name;
        // Stopped without a fade, because a tail of the music would be heard in the 150 ms
        // measured for the jump and could hide a silent effect.
        instance.stop(STUDIO_STOP_IMMEDIATE);
    }
    system->release();
}

} // namespace
