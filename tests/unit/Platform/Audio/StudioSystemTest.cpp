// The studio system measured through its offline mix: banks, event instances with parameters, fades,
// VCAs, timelines and stale handles.
#include "support/AudioTestSupport.h"

#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/Studio/System.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestrinEngine::AudioLayer;
using KestrinEngine::AudioLayer::Studio::Bank;
using KestrinEngine::AudioLayer::Studio::EventDescription;
using KestrinEngine::AudioLayer::Studio::EventInstance;
using KestrinEngine::AudioLayer::Studio::VCA;
using StudioSystem = KestrinEngine::AudioLayer::Studio::System;
using KestrinTest::MixMilliseconds;
using KestrinTest::Rms;
using KestrinTest::SineRms;

namespace {

// Checks the studio layer by the level of the audio it mixes, along with the result codes and
// states it reports. The fixture writes this bank text to a temporary folder and loads it before
// each test body. The tests then start events by path, and playback moves on as MixMilliseconds
// renders, so an expected state or level depends on the milliseconds mixed before it. The tests
// without the fixture write small banks of their own, to show which are refused at load and which
// fail only when a sample is needed. Handles can outlive what they name and must then answer with
// an error.
const char* kBank = R"({
  "format": "kestrin-bank", "version": 1,
  "vcas": ["Music", "SFX"],
  "events": [
    { "path": "event:/SFX/Beep", "bus": "SFX", "source": { "tone": 440, "milliseconds": 300, "amplitude": 0.5 },
      "parameters": [ { "name": "Distance", "minimum": 0, "maximum": 100, "default": 0, "gain": [[0, 1], [100, 0]] } ] },
    { "path": "event:/Music/Loop", "bus": "Music", "loop": true, "fadeOutMs": 200,
      "source": { "tone": 220, "milliseconds": 2000, "amplitude": 0.4 },
      "parameters": [ { "name": "Paused", "minimum": 0, "maximum": 1, "default": 0, "gain": [[0, 1], [1, 0.25]] } ] },
    { "path": "event:/Quiet", "source": { "silence": 0 } }
  ] })";

// Gives each test a fresh system with the three events of kBank loaded. The system is released in
// TearDown, before the members are destroyed, so the folder and the offline audio outlast it.
class StudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(StudioSystem::create(&system_), OK);
        ASSERT_EQ(system_->initialize(64, STUDIO_INIT_NORMAL, INIT_NORMAL, nullptr), OK);
        const auto path = folder_.Write("Test.bank", kBank);
        ASSERT_EQ(system_->loadBankFile(path.string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank_), OK);
    }
    void TearDown() override
    {
        // GoogleTest runs TearDown even after a fatal failure in SetUp, when system_ may still be
        // null. A test that releases the system itself also leaves null here.
        if (system_)
            system_->release();
    }

    // The checks are EXPECT and not ASSERT because GoogleTest's fatal assertions return without a
    // value, which does not compile in a function that returns one.
    EventInstance Start(const char* path)
    {
        EventDescription description;
        EXPECT_EQ(system_->getEvent(path, &description), OK);
        EventInstance instance;
        EXPECT_EQ(description.createInstance(&instance), OK);
        EXPECT_EQ(instance.start(), OK);
        return instance;
    }

    STUDIO_PLAYBACK_STATE State(const EventInstance& instance)
    {
        // Begins as playing, so a call that wrote nothing could not pass for a stopped instance.
        STUDIO_PLAYBACK_STATE state = STUDIO_PLAYBACK_PLAYING;
        instance.getPlaybackState(&state);
        return state;
    }

    KestrinTest::OfflineAudio offline_;
    KestrinTest::TemporaryFolder folder_;
    StudioSystem* system_ = nullptr;
    Bank bank_;
};

TEST_F(StudioSystemTest, BankListsItsEventsInFileOrder)
{
    int count = 0;
    ASSERT_EQ(bank_.getEventCount(&count), OK);
    ASSERT_EQ(count, 3);
    EventDescription events[3];
    ASSERT_EQ(bank_.getEventList(events, 3, &count), OK);
    char path[255];
    const char* expected[] = {"event:/SFX/Beep", "event:/Music/Loop", "event:/Quiet"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(events[i].getPath(path, 255, nullptr), OK);
        EXPECT_STREQ(path, expected[i]);
    }
    char small[6];
    int needed = 0;
    // The path has 15 characters and needs 16 bytes with its terminator. The six-byte buffer still
    // receives a terminated string, five letters and the zero, along with the truncation error.
    EXPECT_EQ(events[0].getPath(small, sizeof small, &needed), ERR_TRUNCATED);
    EXPECT_STREQ(small, "event");
    EXPECT_EQ(needed, 16);

    STUDIO_PARAMETER_DESCRIPTION parameter;
    ASSERT_EQ(events[1].getParameterByIndex(0, &parameter), OK);
    EXPECT_STREQ(parameter.name, "Paused");
    EXPECT_EQ(parameter.maximum, 1.0f);
    // The loop has one parameter, so index 1 is the first one out of range.
    EXPECT_EQ(events[1].getParameterByIndex(1, &parameter), ERR_INVALID_PARAM);
    int length = 0;
    ASSERT_EQ(events[1].getLength(&length), OK);
    EXPECT_EQ(length, 2000);

    Bank again;
    // Loading the same file again while its first bank is still loaded succeeds, and the new
    // handle lists the same three events.
    ASSERT_EQ(system_->loadBankFile((folder_.Path() / "Test.bank").string().c_str(), STUDIO_LOAD_BANK_NORMAL, &again),
              OK);
    ASSERT_EQ(again.getEventCount(&count), OK);
    EXPECT_EQ(count, 3);
}

TEST_F(StudioSystemTest, GainFollowsParametersVolumeAndVca)
{
    EventInstance beep = Start("event:/SFX/Beep");
    // At the default distance of 0 the curve gives gain 1, so the tone has its full amplitude. 100
    // ms of 440 Hz are 44 whole periods, so the level does not depend on where the window cuts the
    // wave.
    EXPECT_NEAR(Rms(MixMilliseconds(*system_, 100)), SineRms(0.5), 0.01);
    // Halfway along the curve from [0, 1] to [100, 0] the gain is 0.5, and 0.5 * 0.5 leaves an
    // amplitude of 0.25.
    ASSERT_EQ(beep.setParameterValueByIndex(0, 50.0f), OK);
    // These 20 ms stay out of the measurement, so a short passage to the new gain would not count.
    MixMilliseconds(*system_, 20);
    EXPECT_NEAR(Rms(MixMilliseconds(*system_, 100)), SineRms(0.25), 0.01);
    float value = 0.0f;
    // A value beyond the range is accepted and held at the nearest limit: 500 is read back as 100.
    ASSERT_EQ(beep.setParameterValueByIndex(0, 500.0f), OK);
    ASSERT_EQ(beep.getParameterValueByIndex(0, &value), OK);
    EXPECT_EQ(value, 100.0f);
    EXPECT_EQ(beep.setParameterValueByIndex(3, 1.0f), ERR_INVALID_PARAM);

    EventInstance music = Start("event:/Music/Loop");
    VCA vca;
    ASSERT_EQ(system_->getVCA("vca:/Music", &vca), OK);
    ASSERT_EQ(vca.setFaderLevel(0.5f), OK);
    ASSERT_EQ(music.setVolume(0.5f), OK);
    // The beep has played 100 + 20 + 100 = 220 of its 300 ms, so these 200 ms carry it past its
    // end and leave only the music in the next measurement.
    MixMilliseconds(*system_, 200); // the beep has ended by now
    // Fader and instance volume multiply to 0.5 * 0.5 = 0.25, applied to the source's amplitude of
    // 0.4. Paused stays at its default, where the curve gives gain 1.
    EXPECT_NEAR(Rms(MixMilliseconds(*system_, 200)), SineRms(0.4 * 0.25), 0.01);
    float level = 0.0f;
    ASSERT_EQ(vca.getFaderLevel(&level), OK);
    EXPECT_EQ(level, 0.5f);
    VCA missing;
    // The bank declares only Music and SFX. The failed lookup leaves the handle invalid, so a
    // later call through it returns an error.
    EXPECT_EQ(system_->getVCA("vca:/Dialogue", &missing), ERR_EVENT_NOTFOUND);
    EXPECT_EQ(missing.setFaderLevel(1.0f), ERR_INVALID_HANDLE);
}

TEST_F(StudioSystemTest, StatesFollowStartFadeAndEnd)
{
    EventInstance beep;
    EventDescription description;
    ASSERT_EQ(system_->getEvent("event:/SFX/Beep", &description), OK);
    ASSERT_EQ(description.createInstance(&beep), OK);
    EXPECT_EQ(State(beep), STUDIO_PLAYBACK_STOPPED);
    ASSERT_EQ(beep.start(), OK);
    EXPECT_EQ(State(beep), STUDIO_PLAYBACK_PLAYING);
    MixMilliseconds(*system_, 350);
    EXPECT_EQ(State(beep), STUDIO_PLAYBACK_STOPPED); // a one-shot that reached its end

    EventInstance music = Start("event:/Music/Loop");
    MixMilliseconds(*system_, 100);
    ASSERT_EQ(music.stop(STUDIO_STOP_ALLOWFADEOUT), OK);
    EXPECT_EQ(State(music), STUDIO_PLAYBACK_STOPPING);
    // The fade lasts 200 ms. Its first 100 ms must still be heard, and the 110 ms after them bring
    // the total to 210, just past its end.
    EXPECT_GT(Rms(MixMilliseconds(*system_, 100)), 0.02);
    MixMilliseconds(*system_, 110);
    EXPECT_EQ(State(music), STUDIO_PLAYBACK_STOPPED);
    // Compared with exactly zero, since a stopped instance must add nothing at all to the mix.
    EXPECT_EQ(Rms(MixMilliseconds(*system_, 100)), 0.0);

    // An instance can be started again after its fade. The immediate stop passes over the 200 ms
    // fade, so the state is already stopped before anything more is mixed.
    ASSERT_EQ(music.start(), OK);
    ASSERT_EQ(music.stop(STUDIO_STOP_IMMEDIATE), OK);
    EXPECT_EQ(State(music), STUDIO_PLAYBACK_STOPPED);
    EXPECT_EQ(Rms(MixMilliseconds(*system_, 50)), 0.0);
}

TEST_F(StudioSystemTest, TimelineKeepsCountingOverLoopsAndSeeks)
{
    EventInstance music = Start("event:/Music/Loop");
    MixMilliseconds(*system_, 2500);
    int position = 0;
    ASSERT_EQ(music.getTimelinePosition(&position), OK);
    // The source is 2000 ms long, so the loop has come round once, yet the position is not wrapped
    // to 500.
    EXPECT_EQ(position, 2500);
    ASSERT_EQ(music.setTimelinePosition(1500), OK);
    ASSERT_EQ(music.getTimelinePosition(&position), OK);
    // A seek shows in the position at once, with no mixing in between.
    EXPECT_EQ(position, 1500);
}

TEST_F(StudioSystemTest, ReleasedLoopFadesOutAndOneShotPlaysOn)
{
    EventInstance music = Start("event:/Music/Loop");
    MixMilliseconds(*system_, 50);
    ASSERT_EQ(music.release(), OK);
    STUDIO_PLAYBACK_STATE state;
    // The variable has no initial value, so the call must write the stopped state even though it
    // returns an error.
    EXPECT_EQ(music.getPlaybackState(&state), ERR_INVALID_HANDLE);
    EXPECT_EQ(state, STUDIO_PLAYBACK_STOPPED);
    EXPECT_EQ(music.start(), ERR_INVALID_HANDLE);
    EXPECT_EQ(music.release(), ERR_INVALID_HANDLE);
    // 210 ms cover the loop's 200 ms fade, which the release has set off without any call to stop.
    MixMilliseconds(*system_, 210);
    EXPECT_EQ(Rms(MixMilliseconds(*system_, 100)), 0.0); // no longer a loop nobody can stop

    EventInstance beep = Start("event:/SFX/Beep");
    ASSERT_EQ(beep.release(), OK);
    EXPECT_NEAR(Rms(MixMilliseconds(*system_, 100)), SineRms(0.5), 0.01);
}

TEST_F(StudioSystemTest, HandlesOfAnUnloadedBankOrReleasedSystemAreInvalid)
{
    EventInstance music = Start("event:/Music/Loop");
    EventDescription description;
    ASSERT_EQ(music.getDescription(&description), OK);
    ASSERT_EQ(bank_.unload(), OK);
    // Unloading the bank invalidates the instance and the description taken from it as well as the
    // bank's own handle.
    EXPECT_EQ(music.stop(STUDIO_STOP_IMMEDIATE), ERR_INVALID_HANDLE);
    int count = 0;
    EXPECT_EQ(description.getParameterCount(&count), ERR_INVALID_HANDLE);
    EXPECT_EQ(bank_.getEventCount(&count), ERR_INVALID_HANDLE);
    // The stop above was refused, so this silence comes from the unloading itself.
    EXPECT_EQ(Rms(MixMilliseconds(*system_, 50)), 0.0);

    ASSERT_EQ(system_->loadBankFile((folder_.Path() / "Test.bank").string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank_),
              OK);
    EventInstance beep = Start("event:/SFX/Beep");
    system_->release();
    // TearDown releases whatever system_ still points at, so clearing it prevents a second
    // release.
    system_ = nullptr;
    EXPECT_EQ(beep.setVolume(1.0f), ERR_INVALID_HANDLE);
    EXPECT_EQ(bank_.loadSampleData(), ERR_INVALID_HANDLE);
}

TEST(StudioBankFileTest, BadBanksAreRefused)
{
    KestrinTest::OfflineAudio offline;
    KestrinTest::TemporaryFolder folder;
    StudioSystem* system = nullptr;
    ASSERT_EQ(StudioSystem::create(&system, 0x20000), ERR_HEADER_MISMATCH);
    ASSERT_EQ(StudioSystem::create(&system), OK);
    Bank bank;
    // No x.bank was written, so this also shows that the missing initialize call is reported ahead
    // of the missing file.
    EXPECT_EQ(system->loadBankFile("x.bank", STUDIO_LOAD_BANK_NORMAL, &bank), ERR_UNINITIALIZED);
    ASSERT_EQ(system->initialize(8, STUDIO_INIT_NORMAL, INIT_NORMAL, nullptr), OK);
    // A null text means that the file is not written at all. The other rows fail on the syntax,
    // the format name, an event without a path, a path given twice, a sample path that climbs out
    // with "..", and a curve point with one number where two belong.
    const struct {
        const char* name;
        const char* text;
        Result expected;
    } cases[] = {
        {"Missing.bank", nullptr, ERR_FILE_NOTFOUND},
        {"NotJson.bank", "{ nope", ERR_FILE_BAD},
        {"OtherFormat.bank", R"({"format": "other", "version": 1})", ERR_FILE_BAD},
        {"NoPath.bank", R"({"format": "kestrin-bank", "version": 1, "events": [{"bus": "SFX"}]})", ERR_FILE_BAD},
        {"Twice.bank",
         R"({"format": "kestrin-bank", "version": 1, "events": [{"path": "event:/A"}, {"path": "event:/A"}]})",
         ERR_FILE_BAD},
        {"Escapes.bank",
         R"({"format": "kestrin-bank", "version": 1, "events": [{"path": "event:/B", "source": {"file": "../../etc/passwd.wav"}}]})",
         ERR_FILE_BAD},
        {"BadCurve.bank",
         R"({"format": "kestrin-bank", "version": 1, "events": [{"path": "event:/C", "parameters": [{"name": "P", "gain": [[0]]}]}]})",
         ERR_FILE_BAD},
    };
    for (const auto& c : cases) {
        const auto path = c.text ? folder.Write(c.name, c.text) : folder.Path() / c.name;
        EXPECT_EQ(system->loadBankFile(path.string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank), c.expected) << c.name;
        EXPECT_FALSE(bank.isValid()) << c.name;
    }
    // A sample file that is missing is found out when the sound is first needed.
    const auto path = folder.Write("Lost.bank", R"({"format": "kestrin-bank", "version": 1,
        "events": [{"path": "event:/Lost", "source": {"file": "Samples/lost.ogg"}}]})");
    ASSERT_EQ(system->loadBankFile(path.string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank), OK);
    EXPECT_EQ(bank.loadSampleData(), ERR_FILE_NOTFOUND);
    EventDescription lost;
    ASSERT_EQ(system->getEvent("event:/Lost", &lost), OK);
    EventInstance instance;
    // Making an instance does not need the sample, so the error waits until start.
    ASSERT_EQ(lost.createInstance(&instance), OK);
    EXPECT_EQ(instance.start(), ERR_FILE_NOTFOUND);
    system->release();
}

// A sample that fails is said once, with its file and reason, however often its event is loaded or started;
// starting it again neither decodes nor reports it anew.
TEST(StudioBankFileTest, ASampleThatFailsIsReportedOnce)
{
    KestrinTest::OfflineAudio offline;
    KestrinTest::TemporaryFolder folder;
    std::vector<std::string> warnings;
    // The handler writes to the local vector by reference, so it may not stay installed once the
    // vector is gone.
    Mixer::SetWarningHandler([&](const std::string& text) { warnings.push_back(text); });
    StudioSystem* system = nullptr;
    ASSERT_EQ(StudioSystem::create(&system), OK);
    ASSERT_EQ(system->initialize(8, STUDIO_INIT_NORMAL, INIT_NORMAL, nullptr), OK);
    // The file exists but has no sound in it, which gives ERR_FILE_BAD where a missing one gives
    // ERR_FILE_NOTFOUND.
    const auto sample = folder.Write("Samples/broken.wav", "RIFF, but nothing after it");
    const auto path = folder.Write("Broken.bank", R"({"format": "kestrin-bank", "version": 1,
        "events": [{"path": "event:/Broken", "source": {"file": "Samples/broken.wav"}}]})");
    Bank bank;
    ASSERT_EQ(system->loadBankFile(path.string().c_str(), STUDIO_LOAD_BANK_NORMAL, &bank), OK);
    EXPECT_EQ(bank.loadSampleData(), ERR_FILE_BAD);
    EventDescription broken;
    ASSERT_EQ(system->getEvent("event:/Broken", &broken), OK);
    EXPECT_EQ(broken.loadSampleData(), ERR_FILE_BAD);
    // With the two loads above, these starts make five attempts on one sample. Each returns the
    // error, against a single warning.
    for (int start = 0; start < 3; ++start) {
        EventInstance instance;
        ASSERT_EQ(broken.createInstance(&instance), OK);
        EXPECT_EQ(instance.start(), ERR_FILE_BAD);
    }
    system->release();
    Mixer::SetWarningHandler({});
    ASSERT_EQ(warnings.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the wording of the reason open.
    EXPECT_EQ(warnings[0].rfind("Sound file " + sample.generic_string() + " could not be read: ", 0), 0u) << warnings[0];
}

} // namespace
