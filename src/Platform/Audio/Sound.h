// Sound: a handle to a decoded sample held by a low-level `System`. A default handle, a released sound
// and a sound of a released system all answer ERR_INVALID_HANDLE.
#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/SlotTable.h"

#include <memory>

namespace KestrinEngine::AudioLayer {

class LowLevelState;

class Sound {
public:
    Sound() = default;
    Sound(std::weak_ptr<LowLevelState> state, SlotId id) : state_(std::move(state)), id_(id) { }

    // Stops every channel playing the sound, then frees it; the handle becomes invalid.
    Result release();
    Result getLength(unsigned* milliseconds) const;
    bool isValid() const;

private:
    friend class System;
    std::weak_ptr<LowLevelState> state_;
    SlotId id_;
};

} // namespace KestrinEngine::AudioLayer
