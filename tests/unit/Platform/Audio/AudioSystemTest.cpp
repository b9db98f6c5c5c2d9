// The low-level audio system measured through its offline mix: group volumes, pauses, fades, loops,
// and handles that go stale.
#include "support/AudioTestSupport.h"

#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/Sample.h"
#include "Platform/Audio/System.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace KestrinEngine::AudioLayer;
using KestrinTest::MixMilliseconds;
using KestrinTest::Rms;
using KestrinTest::SineRms;

namespace {

// Gives each test a system of eight channels and a one-second tone that does not loop. Sound is
// produced only when a test asks for a mix, so times are exact amounts of audio and do not depend
// on the clock.
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The order is fixed: an uninitialised system refuses calls, and the sound belongs to the
        // system that created it. A failure here keeps the test body from running.
        ASSERT_EQ(System_Create(&system_), OK);
        ASSERT_EQ(system_->init(8, INIT_NORMAL, nullptr), OK);
        ASSERT_EQ(system_->createSoundFromSample(Sample::Tone(440.0f, 1000, 0.5f), MODE_LOOP_OFF, &tone_), OK);
    }
    void TearDown() override
    {
        // Null when creation failed or when a test has already released the system and cleared the
        // pointer, as the test of stale handles does.
        if (system_)
            system_->release();
    }

    // Built before SetUp and destroyed after TearDown, so it is in force for the system's whole
    // life.
    KestrinTest::OfflineAudio offline_;
    System* system_ = nullptr;
    Sound tone_;
};

TEST_F(AudioSystemTest, GroupVolumeAndPauseScaleWhatIsHeard)
{
    ChannelGroup group;
    ASSERT_EQ(system_->createChannelGroup("SFX", &group), OK);
    Channel channel;
    ASSERT_EQ(system_->playSound(tone_, group, false, &channel), OK);
    // A sine's RMS is its amplitude divided by the root of two, so 0.5 gives about 0.354, and half
    // the volume below about 0.177. 200 ms hold 88 whole periods of 440 Hz, so no partial wave
    // skews the measurement.
    EXPECT_NEAR(Rms(MixMilliseconds(*system_, 200)), SineRms(0.5), 0.01);

    ASSERT_EQ(group.setVolume(0.5f), OK);
    MixMilliseconds(*system_, 50); // the gain glides to its new level over one mix
    EXPECT_NEAR(Rms(MixMilliseconds(*system_, 200)), SineRms(0.25), 0.01);

    ChannelGroup master;
    ASSERT_EQ(system_->getMasterChannelGroup(&master), OK);
    // The tone plays in the SFX group, yet pausing the master silences it: the master acts on what
    // its groups play. The result is exact silence, with no glide as for the volume.
    ASSERT_EQ(master.setPaused(true), OK);
    EXPECT_EQ(Rms(MixMilliseconds(*system_, 100)), 0.0);
    ASSERT_EQ(master.setPaused(false), OK);
    EXPECT_GT(Rms(MixMilliseconds(*system_, 100)), 0.1);
    char name[8];
    EXPECT_EQ(group.getName(name, sizeof name), OK);
    EXPECT_STREQ(name, "SFX");
}

TEST_F(AudioSystemTest, OneShotEndsAndLoopKeepsCounting)
{
    Channel once;
    ASSERT_EQ(system_->playSound(tone_, ChannelGroup(), false, &once), OK);
    // 100 ms more than the tone lasts. The handle still answers OK after the end, with playing
    // false, because no other sound has taken its channel.
    MixMilliseconds(*system_, 1100);
    bool playing = true;
    ASSERT_EQ(once.isPlaying(&playing), OK);
    EXPECT_FALSE(playing);
    EXPECT_EQ(Rms(MixMilliseconds(*system_, 100)), 0.0);

    Channel loop;
    ASSERT_EQ(system_->playSound(tone_, ChannelGroup(), false, &loop), OK);
    // The sound was created without looping; the channel's own mode overrides that. It is set
    // before the first mix, so the count starts at the tone's beginning.
    ASSERT_EQ(loop.setMode(MODE_LOOP_NORMAL), OK);
    MixMilliseconds(*system_, 2500);
    ASSERT_EQ(loop.isPlaying(&playing), OK);
    EXPECT_TRUE(playing);
    int timeline = 0;
    ASSERT_EQ(loop.getTimelinePosition(&timeline), OK);
    // The timeline runs on through the loops, while the position below is the place within the
    // sound: 2500 ms into a 1000 ms tone is two full rounds and 500 ms.
    EXPECT_EQ(timeline, 2500);
    unsigned position = 0;
    ASSERT_EQ(loop.getPosition(&position), OK);
    EXPECT_EQ(position, 500u);
}

// Sixty-four loud voices in phase sum far beyond full scale: the mix is clipped to it, so the 16-bit samples
// a device takes keep the sign of the sound instead of wrapping round.
TEST(AudioMixTest, LoudVoicesTogetherAreClippedToFullScale)
{
    KestrinTest::OfflineAudio offline;
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), OK);
    ASSERT_EQ(system->init(64, INIT_NORMAL, nullptr), OK);
    // A square wave of 0.9, 48 frames high and 48 low.
    std::vector<float> square;
    // Samples are interleaved, so each frame pushes the same value once per channel. Frames 0 to
    // 47 are high, 48 to 95 low, and so on for one second.
    for (int frame = 0; frame < kSampleRate; ++frame)
        for (int channel = 0; channel < kChannels; ++channel)
            square.push_back(frame / 48 % 2 == 0 ? 0.9f : -0.9f);
    Sound loud;
    ASSERT_EQ(system->createSoundFromSample(Sample::FromFrames(square), MODE_LOOP_OFF, &loud), OK);
    // Takes every channel of the system. Unclipped, the sum would reach 64 times 0.9, or 57.6.
    for (int voice = 0; voice < 64; ++voice) {
        Channel channel;
        ASSERT_EQ(system->playSound(loud, ChannelGroup(), false, &channel), OK);
    }
    const std::vector<float> mixed = MixMilliseconds(*system, 100);
    ASSERT_EQ(mixed.size(), static_cast<std::size_t>(kSampleRate / 10 * kChannels));

    std::vector<Sint16> converted(mixed.size());
    SDL_AudioCVT conversion;
    ASSERT_GE(
        SDL_BuildAudioCVT(&conversion, AUDIO_F32SYS, kChannels, kSampleRate, AUDIO_S16SYS, kChannels, kSampleRate), 0);
    // SDL converts in place and may need more room than the input while it works, so the buffer is
    // the input's size times len_mult.
    std::vector<Uint8> buffer(mixed.size() * sizeof(float) *
                              static_cast<std::size_t>(std::max(conversion.len_mult, 1)));
    std::memcpy(buffer.data(), mixed.data(), mixed.size() * sizeof(float));
    conversion.buf = buffer.data();
    conversion.len = static_cast<int>(mixed.size() * sizeof(float));
    ASSERT_EQ(SDL_ConvertAudio(&conversion), 0);
    // The 16-bit results stand at the front of the buffer and fill half the bytes the floats took.
    std::memcpy(converted.data(), buffer.data(), converted.size() * sizeof(Sint16));

    int notFullScale = 0;
    int wrongSign = 0;
    for (std::size_t i = 0; i < mixed.size(); ++i) {
        // Dividing by the channel count turns the sample index back into a frame, then the wave's
        // own rule gives the expected sign. This works because all voices start at the first mixed
        // frame.
        const bool high = i / kChannels / 48 % 2 == 0;
        if (mixed[i] != (high ? 1.0f : -1.0f))
            ++notFullScale;
        if ((converted[i] > 0) != high)
            ++wrongSign;
    }
    EXPECT_EQ(notFullScale, 0) << "first sample " << mixed[0];
    EXPECT_EQ(wrongSign, 0);
    system->release();
}

TEST_F(AudioSystemTest, FadeOutFallsSilentAfterItsLength)
{
    Channel channel;
    ASSERT_EQ(system_->playSound(tone_, ChannelGroup(), false, &channel), OK);
    MixMilliseconds(*system_, 50);
    ASSERT_EQ(channel.stopWithFadeOut(200), OK);
    bool stopping = false;
    ASSERT_EQ(channel.isStopping(&stopping), OK);
    EXPECT_TRUE(stopping);
    const double during = Rms(MixMilliseconds(*system_, 100));
    EXPECT_GT(during, 0.05);
    EXPECT_LT(during, SineRms(0.5));
    // With the 100 ms above this makes 210 ms, just past the fade of 200. Only 260 ms of the
    // one-second tone have gone by, so the silence that follows comes from the fade and not from
    // the end of the tone.
    MixMilliseconds(*system_, 110);
    EXPECT_EQ(Rms(MixMilliseconds(*system_, 100)), 0.0);
}

// A handle may outlive what it names. It must then answer with an error and never act on the sound
// that took over its channel, nor reach into a released system.
TEST_F(AudioSystemTest, StaleHandlesAnswerInvalidHandle)
{
    Channel first;
    ASSERT_EQ(system_->playSound(tone_, ChannelGroup(), false, &first), OK);
    ASSERT_EQ(first.stop(), OK);
    // Fill every channel, so the first voice is reused for another sound.
    for (int i = 0; i < 8; ++i) {
        Channel other;
        ASSERT_EQ(system_->playSound(tone_, ChannelGroup(), false, &other), OK);
    }
    Channel full;
    // With all eight channels busy a ninth sound is refused; no playing voice is cut off to make
    // room.
    EXPECT_EQ(system_->playSound(tone_, ChannelGroup(), false, &full), ERR_MEMORY);
    bool playing = false;
    EXPECT_EQ(first.isPlaying(&playing), ERR_INVALID_HANDLE);
    EXPECT_EQ(first.setVolume(1.0f), ERR_INVALID_HANDLE);
    EXPECT_EQ(Channel().stop(), ERR_INVALID_HANDLE);

    ChannelGroup group;
    ASSERT_EQ(system_->createChannelGroup("Gone", &group), OK);
    ASSERT_EQ(group.release(), OK);
    EXPECT_EQ(group.setVolume(0.5f), ERR_INVALID_HANDLE);
    ChannelGroup master;
    system_->getMasterChannelGroup(&master);
    // The master belongs to the system for its whole life, so this is a wrong request, not a stale
    // handle.
    EXPECT_EQ(master.release(), ERR_INVALID_PARAM);

    ASSERT_EQ(tone_.release(), OK);
    EXPECT_EQ(tone_.release(), ERR_INVALID_HANDLE);
    EXPECT_EQ(Rms(MixMilliseconds(*system_, 50)), 0.0); // releasing the sound stopped its channels

    Sound kept;
    ASSERT_EQ(system_->createSoundFromSample(Sample::Silence(10), MODE_DEFAULT, &kept), OK);
    system_->release();
    // Cleared so that TearDown does not release the system a second time.
    system_ = nullptr;
    EXPECT_EQ(kept.release(), ERR_INVALID_HANDLE);
    EXPECT_EQ(master.setVolume(1.0f), ERR_INVALID_HANDLE);
}

TEST_F(AudioSystemTest, UninitialisedAndMissingFilesReportTheirResults)
{
    System* fresh = nullptr;
    ASSERT_EQ(System_Create(&fresh), OK);
    ChannelGroup group;
    EXPECT_EQ(fresh->createChannelGroup("x", &group), ERR_UNINITIALIZED);
    EXPECT_EQ(fresh->update(), ERR_UNINITIALIZED);
    // A refused init leaves the system uninitialised, which is why the next one, with four
    // channels, can still succeed.
    EXPECT_EQ(fresh->init(0, INIT_NORMAL, nullptr), ERR_INVALID_PARAM);
    ASSERT_EQ(fresh->init(4, INIT_NORMAL, nullptr), OK);
    EXPECT_EQ(fresh->init(4, INIT_NORMAL, nullptr), ERR_INITIALIZED);
    Sound sound;
    EXPECT_EQ(fresh->createSound("no/such/file.wav", MODE_DEFAULT, &sound), ERR_FILE_NOTFOUND);
    // The format is refused with its own error, so a caller can tell an unsupported kind of file
    // from a missing one.
    EXPECT_EQ(fresh->createSound("file.mp3", MODE_DEFAULT, &sound), ERR_FORMAT);
    EXPECT_FALSE(sound.isValid());
    fresh->release();
}

TEST(AudioDeviceTest, WithoutASoundDeviceTheLayerRunsSilentOnTheDummyDriver)
{
    // Set before the system is created, as the driver count and the choice of output below depend
    // on it.
    setenv("KESTRIN_AUDIO_NO_DEVICE", "1", 1);
    int warnings = 0;
    // The handler refers to the local counter, so it has to be taken off before this test returns.
    Mixer::SetWarningHandler([&](const std::string& text) {
        if (text.find("dummy audio driver") != std::string::npos)
            ++warnings;
    });
    System* system = nullptr;
    ASSERT_EQ(System_Create(&system), OK);
    // Starts at a value that is no count, so the zero below must have been written by the call.
    int drivers = -1;
    EXPECT_EQ(system->getNumDrivers(&drivers), OK);
    EXPECT_EQ(drivers, 0);
    ASSERT_EQ(system->init(4, INIT_NORMAL, nullptr), OK);
    Sound tone;
    ASSERT_EQ(system->createSoundFromSample(Sample::Tone(440.0f, 500, 0.5f), MODE_DEFAULT, &tone), OK);
    Channel channel;
    ASSERT_EQ(system->playSound(tone, ChannelGroup(), false, &channel), OK);
    EXPECT_TRUE(channel.isValid());
    float out[2];
    EXPECT_EQ(system->mixOffline(out, 1), ERR_OFFLINE_ONLY); // a device, if a silent one, is open
    // A second device on the silent driver says nothing more.
    system->release();
    ASSERT_EQ(System_Create(&system), OK);
    ASSERT_EQ(system->init(4, INIT_NORMAL, nullptr), OK);
    EXPECT_EQ(system->startOutput(), OK);
    EXPECT_LE(warnings, 1); // said once per process, whichever test came first
    system->release();
    Mixer::SetWarningHandler(nullptr);
    // The environment belongs to the whole process, and later tests would otherwise run without a
    // device too.
    unsetenv("KESTRIN_AUDIO_NO_DEVICE");
}

} // namespace
