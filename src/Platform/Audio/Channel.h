// Channel: a handle to one playing voice of a low-level `System`. It stays valid after the voice ends
// (then it reports not playing) until the voice is reused for another sound; after that, and after the
// system is released, every call answers ERR_INVALID_HANDLE.
#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <cstdint>
#include <memory>

namespace KestrinEngine::AudioLayer {

class ChannelGroup;
class LowLevelState;

class Channel {
public:
    Channel() = default;
    Channel(std::weak_ptr<LowLevelState> state, int voice, uint32_t generation)
        : state_(std::move(state))
        , voice_(voice)
        , generation_(generation)
    {
    }

    Result stop();
    // Fades the voice out linearly over `milliseconds`, then stops it; 0 stops at once.
    Result stopWithFadeOut(int milliseconds);
    Result isPlaying(bool* playing) const;
    Result isStopping(bool* stopping) const;
    Result setPaused(bool paused);
    Result getPaused(bool* paused) const;
    Result setVolume(float volume);
    Result getVolume(float* volume) const;
    Result setMode(MODE mode);
    Result setChannelGroup(const ChannelGroup& group);
    // Position within the sound.
    Result getPosition(unsigned* milliseconds) const;
    Result setPosition(unsigned milliseconds);
    // Time since the start, which keeps growing while a loop repeats; setting it also moves the
    // position within the sound (modulo its length on a loop).
    Result getTimelinePosition(int* milliseconds) const;
    Result setTimelinePosition(int milliseconds);
    bool isValid() const;

private:
    template <typename F>
    Result WithVoice(F&& use) const;

    std::weak_ptr<LowLevelState> state_;
    int voice_ = -1;
    uint32_t generation_ = 0;
};

} // namespace KestrinEngine::AudioLayer
