// Mixer: the software mixer under the audio layer. It owns a fixed table of voices (one sample playing into
// one group, with gain, loop, fade-out and timeline) and a fixed table of groups (volume and pause, in a
// tree under group 0, the master), and mixes them into interleaved float stereo at 48 kHz.
//
// Threads: the main thread changes voices and groups only between `Lock` and `Unlock`, which take SDL's
// lock of the output device; SDL holds that same lock while it runs the device callback. The callback
// (`Mix`) takes no lock of its own and never allocates: every table is sized when the mixer is made.
// A mixer without a device (offline output) is mixed by `MixOffline` on the caller's thread.
#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace KestrinEngine::AudioLayer {

class Sample;

class Mixer {
public:
    static constexpr int kMaxGroups = 256;
    static constexpr int kMasterGroup = 0;

    struct Voice {
        const Sample* sample = nullptr; // kept alive by the owner of the voice table, see System
        uint32_t generation = 0; // raised on every start, so old channel handles go stale
        bool active = false;
        bool paused = false;
        bool looping = false;
        bool stopping = false; // fading out; ends when the fade does
        int group = kMasterGroup;
        float gain = 1.0f; // set by the owner
        float appliedGain = -1.0f; // the gain reached at the end of the last block; < 0 before the first
        size_t position = 0; // next frame to read
        uint64_t framesPlayed = 0; // frames mixed since start (the timeline; keeps growing on loops)
        int fadeTotal = 0; // frames of the current fade-out
        int fadeRemaining = 0;
    };

    struct Group {
        uint32_t generation = 0;
        bool used = false;
        bool paused = false;
        int parent = kMasterGroup;
        float volume = 1.0f;
    };

    explicit Mixer(int voiceCapacity);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the SDL output device once. When no device opens (or KESTRIN_AUDIO_NO_DEVICE is set), SDL's
    // dummy driver is started instead, which is reported once per process, and the mix runs silent.
    Result OpenDevice();
    // Receives the report of the fall-back to the silent driver; the audio engine installs one that logs
    // it as a warning. Without a handler the fall-back is silent.
    using WarningHandler = std::function<void(const std::string& text)>;
    static void SetWarningHandler(WarningHandler handler);
    // Hands a warning of the audio layer (a damaged sound file, ...) to the installed handler.
    static void Warn(const std::string& text);
    // True when KESTRIN_AUDIO_NO_DEVICE asks the layer to act as on a machine without sound output.
    static bool NoDeviceRequested();
    // Starts SDL's audio with the driver SDL picks (SDL_AUDIODRIVER), if no driver runs yet.
    static bool StartAudioDriver();
    bool HasDevice() const { return device_ != 0; }

    void Lock();
    void Unlock();

    // Mixes `frames` frames into `out` (2 floats a frame) on the caller's thread; only without a device.
    Result MixOffline(float* out, int frames);

    // Under the lock: the tables, and finding free slots.
    std::vector<Voice>& Voices() { return voices_; }
    std::vector<Group>& Groups() { return groups_; }
    int FreeVoice() const;
    int FreeGroup() const;

    // Starts `voice` fading out over `frames`; zero frames stops it at once.
    static void FadeOut(Voice& voice, int frames);

    // The mix itself: the device callback's body. Adds every active voice into `out`, which it clears first,
    // and clips the sum to full scale (-1 to 1).
    void Mix(float* out, int frames);

private:
    static void SDLCALL DeviceCallback(void* mixer, Uint8* stream, int length);
    float GroupVolume(int group, bool& paused) const;

    std::vector<Voice> voices_;
    std::vector<Group> groups_;
    std::vector<float> groupVolumes_; // per mix, scratch sized once
    std::vector<char> groupPaused_;
    SDL_AudioDeviceID device_ = 0;
};

} // namespace KestrinEngine::AudioLayer
