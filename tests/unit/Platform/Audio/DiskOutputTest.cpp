// Real output through SDL: the studio system plays to SDL's disk driver, and the file it writes is measured.
#include "support/AudioTestSupport.h"
#include "support/HangLimit.h"

#include "Platform/Audio/Studio/System.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

using namespace KestrinEngine::AudioLayer;

namespace {

// Switches SDL's audio to the disk driver writing `file` as fast as the mixer runs, and back afterwards.
class DiskDriver {
public:
    explicit DiskDriver(const std::filesystem::path& file)
    {
        SDL_AudioQuit();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);
    }
    ~DiskDriver()
    {
        SDL_AudioQuit();
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        unsetenv("SDL_DISKAUDIOFILE");
        unsetenv("SDL_DISKAUDIODELAY");
    }
};

TEST(DiskOutputTest, ToneOnTheSfxBusIsWrittenAtItsFaderLevel)
{
    KestrinTest::TemporaryFolder folder;
    const auto output = folder.Path() / "out.raw";
    const auto bank = folder.Write("Disk.bank", R"({"format": "kestrin-bank", "version": 1, "vcas": ["SFX"],
        "events": [{"path": "event:/SFX/Tone", "bus": "SFX", "loop": true,
                    "source": {"tone": 480, "milliseconds": 1000, "amplitude": 0.5}}]})");
    DiskDriver driver(output);

    Studio::System* system = nullptr;
    ASSERT_EQ(Studio::System::create(&system), OK);
    ASSERT_EQ(system->initialize(16, STUDIO_INIT_NORMAL, INIT_NORMAL, nullptr), OK);
    ASSERT_STREQ(SDL_GetCurrentAudioDriver(), "disk");
    Studio::Bank loaded;
    ASSERT_EQ(system->loadBankFile(bank.c_str(), STUDIO_LOAD_BANK_NORMAL, &loaded), OK);
    Studio::VCA sfx;
    ASSERT_EQ(system->getVCA("vca:/SFX", &sfx), OK);
    ASSERT_EQ(sfx.setFaderLevel(0.5f), OK);
    Studio::EventDescription description;
    ASSERT_EQ(system->getEvent("event:/SFX/Tone", &description), OK);
    Studio::EventInstance instance;
    ASSERT_EQ(description.createInstance(&instance), OK);
    ASSERT_EQ(instance.start(), OK);

    // Wait, under a generous limit, until the driver has written a second of sound after the start.
    const auto wanted = static_cast<std::uintmax_t>(kSampleRate * kChannels * sizeof(float));
    std::uintmax_t before = std::filesystem::exists(output) ? std::filesystem::file_size(output) : 0;
    const auto limit = std::chrono::steady_clock::now() + KestrinTest::HangLimit(std::chrono::seconds(30));
    while ((!std::filesystem::exists(output) || std::filesystem::file_size(output) < before + wanted) &&
           std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    system->release();

    std::ifstream in(output, std::ios::binary);
    std::vector<float> written((std::filesystem::file_size(output)) / sizeof(float));
    in.read(reinterpret_cast<char*>(written.data()), static_cast<std::streamsize>(written.size() * sizeof(float)));
    ASSERT_GE(written.size(), before / sizeof(float) + wanted / sizeof(float));
    // The last half second written while the tone played.
    const size_t end = (before + wanted) / sizeof(float);
    std::vector<float> tail(written.begin() + static_cast<std::ptrdiff_t>(end - wanted / sizeof(float) / 2),
                            written.begin() + static_cast<std::ptrdiff_t>(end));
    EXPECT_NEAR(KestrinTest::Rms(tail), KestrinTest::SineRms(0.25), 0.01);
}

} // namespace
