// Bank cues: the live-instance limit, stops by short name, distance levels, volume clamping, timelines,
// and positional sources that go away.
#include "support/AudioEngineFixture.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "GameContent.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::Rms;
using KestrinTest::SineRms;

namespace {

class BankCueTest : public KestrinTest::AudioEngineFixture {
protected:
    std::vector<ParameterValue> BeepParams()
    {
        SoundEvent* event = bank_->FindSoundEvent("Beep");
        if (!event)
            event = AddSoundEvent("Beep", 0);
        return *event->GetParameters(0);
    }
};

TEST_F(BankCueTest, EventPathsAreReadInBankOrder)
{
    EXPECT_EQ(cue_->eventPaths, (std::vector<std::string>{"event:/SFX/Beep", "event:/Music/MainMusic",
                                                          "event:/SFX/Nothing", "event:/SFX/LightningRising"}));
}

// A bank that does not load leaves a cue without events, and says which file and why.
TEST_F(BankCueTest, ABankThatDoesNotLoadIsReported)
{
    std::ofstream("Resources/Banks/Broken.bank") << "not a bank";
    std::vector<std::pair<std::string, int>> messages;
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    BankCue missing("Missing", "No Such.bank");
    BankCue broken("Broken", "Broken.bank");
    BankCue outside("Outside", "../Banks/Master Bank.bank");
    SetMessageSink({});
    for (const BankCue* cue : {&missing, &broken, &outside}) {
        EXPECT_FALSE(cue->HasBank()) << cue->cueName;
        EXPECT_TRUE(cue->eventPaths.empty()) << cue->cueName;
    }
    auto params = BeepParams();
    missing.PlayEvent(&params, 0, 0, 0, 0, nullptr);
    EXPECT_EQ(missing.LiveInstanceCount(), 0u);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].first, "Sound bank Resources/Banks/No Such.bank failed to load: " +
                                     std::string(AudioLayer::ErrorString(AudioLayer::ERR_FILE_NOTFOUND)));
    EXPECT_EQ(messages[1].first.rfind("Sound bank Resources/Banks/Broken.bank failed to load: ", 0), 0u);
    EXPECT_EQ(messages[2].first.rfind("Sound bank Resources/Banks/../Banks/Master Bank.bank failed to load: ", 0), 0u);
    for (const auto& [text, level] : messages)
        EXPECT_EQ(level, Error) << text;
}

// A damaged bank's one message says what is wrong in it, besides the file and the result.
TEST_F(BankCueTest, ADamagedBankIsReportedWithWhatIsWrongInIt)
{
    const std::string bad = AudioLayer::ErrorString(AudioLayer::ERR_FILE_BAD);
    const struct {
        const char* file;
        std::string text;
        std::string message;
    } cases[] = {
        {"Deep.bank", "{\"format\":" + std::string(100000, '['),
         "Sound bank Resources/Banks/Deep.bank failed to load: " + bad +
             " (not JSON: arrays and objects nest deeper than 256 levels at byte 265)"},
        {"Typed.bank", R"({"format": "kestrin-bank", "version": 1, "events": [{"path": "event:/Q", "loop": 1}]})",
         "Sound bank Resources/Banks/Typed.bank failed to load: " + bad + " (\"loop\" of \"event:/Q\" is not true or false)"},
        {"Again.bank", R"({"format": "kestrin-bank", "version": 1, "events": [{"path": "event:/SFX/Beep"}]})",
         "Sound bank Resources/Banks/Again.bank failed to load: " + bad +
             " (the event event:/SFX/Beep is in a bank loaded before)"},
    };
    for (const auto& c : cases) {
        std::ofstream(std::string("Resources/Banks/") + c.file) << c.text;
        std::vector<std::pair<std::string, int>> messages;
        SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
        BankCue damaged("Damaged", c.file);
        SetMessageSink({});
        EXPECT_FALSE(damaged.HasBank()) << c.file;
        EXPECT_EQ(messages, (std::vector<std::pair<std::string, int>>{{c.message, Error}})) << c.file;
    }
}

TEST_F(BankCueTest, ThePlayBeyondThirtyReleasesTheOldest)
{
    GameObject space("Space");
    std::vector<std::unique_ptr<CueHolder>> none;
    auto beep = BeepParams();
    std::vector<ParameterValue> music; // the looping event, first and so the oldest
    cue_->PlayEvent(&music, 1, 0, 0, 0, space.AddChild(new GameObject("Loop source")));
    for (int i = 1; i < 32; ++i) {
        cue_->PlayEvent(&beep, 0, 0, 0, 0, space.AddChild(new GameObject("Source")));
        EXPECT_EQ(cue_->LiveInstanceCount(), static_cast<size_t>(std::min(i + 1, 31))) << i;
    }
    // The dropped record is gone from the positional map too, so the listener update never reads it.
    EXPECT_EQ(cue_->PositionalInstanceCount(), 31u);
    cue_->Update3D(0, 0, 0);
    EXPECT_EQ(cue_->PositionalInstanceCount(), 31u);
    // Released while playing, the loop fades out instead of playing for ever: once the beeps have ended,
    // nothing is heard.
    Mix(2100);
    EXPECT_EQ(Rms(Mix(200)), 0.0);
}

TEST_F(BankCueTest, StopMatchesTheShortNameExactly)
{
    auto beep = BeepParams();
    cue_->PlayEvent(&beep, 0, 0, 0, 0, nullptr);
    cue_->PlayEvent(&beep, 0, 0, 0, 0, nullptr);
    cue_->Stop("Beep");
    EXPECT_EQ(cue_->LiveInstanceCount(), 2u); // short names keep their leading "/"
    cue_->Stop("/Beep");
    EXPECT_EQ(cue_->LiveInstanceCount(), 0u);
    EXPECT_FALSE(cue_->IsPlaying());
    EXPECT_FALSE(cue_->IsStopping());
}

TEST_F(BankCueTest, DistanceSetsTheLevelThroughTheCurve)
{
    const struct {
        float distance;
        double gain;
    } cases[] = {{0.0f, 1.0}, {100.0f, 0.75}, {200.0f, 0.5}, {400.0f, 0.0}, {800.0f, 0.0}};
    GameObject space("Space");
    GameObject* source = space.AddChild(new GameObject("Rock"));
    auto beep = BeepParams();
    for (const auto& c : cases) {
        source->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, c.distance, 0.0f));
        cue_->PlayEvent(&beep, 0, 0, 0, 0, source);
        EXPECT_NEAR(SettledRms(100), SineRms(0.5 * c.gain), 0.01) << c.distance;
        cue_->StopImmediately("/Beep");
    }
}

TEST_F(BankCueTest, PositionalInstancesFollowTheListenerAndForgetGoneSources)
{
    GameObject space("Space");
    GameObject* marked = space.AddChild(new GameObject("Marked"));
    GameObject* deleted = space.AddChild(new GameObject("Deleted"));
    auto beep = BeepParams();
    cue_->PlayEvent(&beep, 0, 0, 0, 0, marked);
    cue_->PlayEvent(&beep, 0, 0, 0, 0, deleted);
    EXPECT_EQ(cue_->PositionalInstanceCount(), 2u);
    EXPECT_NEAR(SettledRms(100), 2 * SineRms(0.5), 0.02);

    marked->Delete();
    cue_->Update3D(0, 0, 0);
    EXPECT_EQ(cue_->PositionalInstanceCount(), 1u);
    // Deleted without the audio seeing it marked: never read, only forgotten.
    deleted->Delete();
    space.DestroyMarked();
    cue_->Update3D(0, 0, 0);
    EXPECT_EQ(cue_->PositionalInstanceCount(), 0u);

    // Released, the two one-shots play to their end, and no further.
    EXPECT_GT(Rms(Mix(100)), 0.1);
    Mix(2000);
    EXPECT_EQ(Rms(Mix(100)), 0.0);

    GameObject* far = space.AddChild(new GameObject("Far"));
    cue_->PlayEvent(&beep, 0, 0, 0, 0, far);
    cue_->Update3D(0.0f, 200.0f, 0.0f); // the listener moved away
    EXPECT_NEAR(SettledRms(100), SineRms(0.25), 0.01);
    cue_->Stop("/Beep");
    cue_->Update3D(0, 0, 0); // a stopped record leaves the map at the next update
    EXPECT_EQ(cue_->PositionalInstanceCount(), 0u);
}

TEST_F(BankCueTest, LightningDistanceIsPrinted)
{
    GameObject space("Space");
    GameObject* bolt = space.AddChild(new GameObject("Bolt"));
    bolt->GetComponent<Transform>()->SetTranslation(glm::vec3(200.0f, 0.0f, 0.0f));
    std::vector<ParameterValue> params;
    cue_->PlayEvent(&params, 3, 0, 0, 0, bolt);
    ScopedMessageSink streams;
    cue_->Update3D(0, 0, 0);
    EXPECT_EQ(streams.TakeOutput(), "Distance 50 Bolt\n");
    // The traced event is the game's content: a game that names none prints nothing.
    struct RestoreInstalledContent {
        ~RestoreInstalledContent() { InstallGameContent(InstalledGameContent()); }
    } restore;
    BankCue::TraceDistanceOf("");
    cue_->Update3D(0, 0, 0);
    EXPECT_EQ(streams.TakeOutput(), "");
    BankCue::TraceDistanceOf("/LightningRising");
    cue_->Update3D(0, 0, 0);
    EXPECT_EQ(streams.TakeOutput(), "Distance 50 Bolt\n");
}

TEST_F(BankCueTest, VolumeIsClampedAndStoppedInstancesLeave)
{
    const struct {
        float volume;
        double gain;
    } cases[] = {{150.0f, 1.0}, {50.0f, 0.5}, {-3.0f, 0.0}};
    auto beep = BeepParams();
    cue_->PlayEvent(&beep, 0, 0, 0, 0, nullptr);
    for (const auto& c : cases) {
        cue_->SetVolume(c.volume);
        EXPECT_NEAR(SettledRms(100), SineRms(0.5 * c.gain), 0.01) << c.volume;
    }
    Mix(2000); // the beep ends by itself and stays listed until a volume change finds it stopped
    EXPECT_EQ(cue_->LiveInstanceCount(), 1u);
    cue_->SetVolume(100.0f);
    EXPECT_EQ(cue_->LiveInstanceCount(), 0u);
}

TEST_F(BankCueTest, TimelineOfAOneShotPastItsLength)
{
    EXPECT_EQ(cue_->GetTimelinePosition(0), -1.0f);
    auto beep = BeepParams();
    cue_->PlayEvent(&beep, 0, 0, 0, 0, nullptr);
    cue_->SetTimelinePosition(0, 2500);
    EXPECT_FLOAT_EQ(cue_->GetTimelinePosition(0), 0.5f);
    EXPECT_EQ(cue_->GetTimelinePosition(1), -1.0f);
    EXPECT_EQ(cue_->GetTimelinePosition(-1), -1.0f);
}

} // namespace
