// AudioEngine: owns the low-level audio system that the editor's sound cues make their channel groups in.
// The game's sound events play through the bank engine's studio system instead; this system is separate
// and is only updated once a frame by the engine's audio step.
#pragma once

#include "Platform/Audio/ChannelGroup.h"
#include "Platform/Audio/System.h"

namespace KestrinEngine {

// The number of channels of the low-level system.
constexpr int FMOD_NUM_CHANNELS = 100;

class AudioEngine {
public:
    // Creates and initialises the low-level system; the first failing step ends the construction
    // (after the result check's report), and the engine then runs without this system.
    AudioEngine();
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // The frame's update of the low-level system; does nothing when the system did not start.
    void Update();
    // True when the system was created and initialised.
    bool IsRunning() const { return running_; }
    AudioLayer::System* GetSystem() const { return mSystem; }

private:
    AudioLayer::System* mSystem = nullptr;
    AudioLayer::ChannelGroup mMasterGroup;
    bool running_ = false;
};

// The low-level system that `SoundCue` makes its channel groups in; null while no `AudioEngine` has
// started one.
extern AudioLayer::System* lowLevelSystem;

} // namespace KestrinEngine
