// The low-level audio engine, its sound cues and the five-line result check.
#include "support/AudioTestSupport.h"

#include "AudioEngine/AudioEngine.h"
#include "AudioEngine/AudioResultCheck.h"
#include "AudioEngine/SoundCue.h"
#include "Core/ScopedMessageSink.h"
#include "Platform/Audio/Sample.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace KestrinEngine;

namespace {

TEST(AudioResultCheckTest, FailurePrintsFiveLinesAndSuccessNothing)
{
    // Catches what is printed, and each TakeOutput hands over the text since the previous one, so
    // the checks below see only their own step.
    ScopedMessageSink streams;
    EXPECT_EQ(CheckAudioResult(AudioLayer::OK, "fine()", 1, "here.cpp"), AudioLayer::OK);
    EXPECT_EQ(streams.TakeOutput(), "");

    // A channel that was never given a sound to play stands for an invalid handle, which makes the
    // failure certain.
    AudioLayer::Channel stale;
    // Drops anything printed so far, so that the five lines read below come from the check alone.
    streams.TakeOutput();
    // Must stay directly above the checked call, since the expected number is this line plus one.
    const int line = __LINE__ + 1;
    EXPECT_EQ(KESTRIN_AUDIO_CHECK(stale.stop()), AudioLayer::ERR_INVALID_HANDLE);
    std::istringstream lines(streams.TakeOutput());
    std::string number, call, text, lineText, file, extra;
    std::getline(lines, number);
    std::getline(lines, call);
    std::getline(lines, text);
    std::getline(lines, lineText);
    std::getline(lines, file);
    // A sixth read has to fail, which proves that exactly five lines were printed.
    EXPECT_FALSE(std::getline(lines, extra));
    EXPECT_EQ(number, std::to_string(AudioLayer::ERR_INVALID_HANDLE));
    EXPECT_EQ(call, "stale.stop()");
    EXPECT_EQ(text, AudioLayer::ErrorString(AudioLayer::ERR_INVALID_HANDLE));
    EXPECT_EQ(lineText, std::to_string(line));
    // Only the file name is searched for, because the path in front of it depends on how the build
    // names its sources.
    EXPECT_NE(file.find("AudioEngineTest.cpp"), std::string::npos);
}

TEST(AudioEngineTest, StartsItsSystemAndCuesMakeTheirGroups)
{
    // Declared before the engine and so destroyed after it, which keeps the offline set-up in
    // place for the engine's whole life.
    KestrinTest::OfflineAudio offline;
    AudioEngine engine;
    ASSERT_TRUE(engine.IsRunning());
    EXPECT_EQ(lowLevelSystem, engine.GetSystem());
    engine.Update();
    {
        SoundCue cue("Footsteps");
        EXPECT_EQ(cue.GetName(), "Footsteps");
        EXPECT_TRUE(cue.GetChannelGroup().isValid());
        EXPECT_FLOAT_EQ(cue.GetRate(), 44100.0f);
        ScopedMessageSink streams;
        cue.ReleaseSounds(); // an empty list releases nothing and prints nothing
        EXPECT_EQ(streams.TakeOutput(), "");
    }
    SoundCue withSounds("Steps");
    AudioLayer::Sound first;
    AudioLayer::Sound second;
    engine.GetSystem()->createSoundFromSample(AudioLayer::Sample::Silence(10), AudioLayer::MODE_DEFAULT, &first);
    engine.GetSystem()->createSoundFromSample(AudioLayer::Sample::Silence(10), AudioLayer::MODE_DEFAULT, &second);
    // The handle is released before it is put into the list, so the cue's own release of it must
    // fail.
    first.release();
    withSounds.GetSounds() = {first, second};
    ScopedMessageSink streams;
    withSounds.ReleaseSounds(); // the first release fails: reported, and the walk ends
    const std::string printed = streams.TakeOutput();
    EXPECT_NE(printed.find("sound.release()"), std::string::npos);
    // The second sound is still valid, which shows that the walk stopped at the first failure
    // instead of going on.
    EXPECT_TRUE(second.isValid());
    // Emptied by hand, so the cue does not end with the stale handle in its list.
    withSounds.GetSounds().clear();
}

TEST(AudioEngineTest, WithoutOutputDevicesTheGameStartsWithoutTheSystem)
{
    // Set before the engine is constructed, because the missing device has to be met during its
    // start.
    setenv("KESTRIN_AUDIO_NO_DEVICE", "1", 1);
    ScopedMessageSink streams;
    AudioEngine engine;
    const std::string printed = streams.TakeOutput();
    // Taken back right after construction, so that later tests in the same process do not run
    // under the switch.
    unsetenv("KESTRIN_AUDIO_NO_DEVICE");
    // Compares the whole output, so any further line printed during the start would fail the test
    // as well.
    EXPECT_EQ(printed, "Not enough drivers on system\n");
    EXPECT_FALSE(engine.IsRunning());
    EXPECT_EQ(lowLevelSystem, nullptr);
    engine.Update(); // the frame's update is safe without a system
    // A cue can still be made without a system; it just gets no valid channel group.
    SoundCue cue("Orphan");
    EXPECT_FALSE(cue.GetChannelGroup().isValid());
}

} // namespace
