// ChannelGroup: a handle to a named group of a low-level `System`'s mixer. Its volume and pause apply to
// every channel in it and in the groups below it. The master group cannot be released.
#pragma once

#include "Platform/Audio/AudioTypes.h"

#include <cstdint>
#include <memory>

namespace KestrinEngine::AudioLayer {

class LowLevelState;

class ChannelGroup {
public:
    ChannelGroup() = default;
    ChannelGroup(std::weak_ptr<LowLevelState> state, int index, uint32_t generation)
        : state_(std::move(state))
        , index_(index)
        , generation_(generation)
    {
    }

    Result setVolume(float volume);
    Result getVolume(float* volume) const;
    Result setPaused(bool paused);
    Result getPaused(bool* paused) const;
    // Stops every channel playing directly in this group.
    Result stop();
    // Frees the group; its channels and child groups move to the master group.
    Result release();
    Result getName(char* name, int length) const;
    bool isValid() const;

private:
    friend class Channel;
    friend class System;
    template <typename F>
    Result WithGroup(F&& use) const;

    std::weak_ptr<LowLevelState> state_;
    int index_ = -1;
    uint32_t generation_ = 0;
};

} // namespace KestrinEngine::AudioLayer
