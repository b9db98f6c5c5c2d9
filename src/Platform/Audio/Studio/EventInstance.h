// EventInstance: a handle to one playing (or ready) copy of an event. It starts STOPPED; `start` plays
// it (restarting it when it already plays), `stop` fades it out over the event's fade-out or stops it at
// once, and it reports STOPPED when its sound has ended. `release` invalidates the handle at once: a
// one-shot sound then plays to its end, a looping one fades out, since nothing could stop it any more.
#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/SlotTable.h"

#include <memory>

namespace KestrinEngine::AudioLayer::Studio {

class EventDescription;
class StudioState;

class EventInstance {
public:
    EventInstance() = default;
    EventInstance(std::weak_ptr<StudioState> state, SlotId id) : state_(std::move(state)), id_(id) { }

    Result start();
    Result stop(STUDIO_STOP_MODE mode);
    Result release();
    // The value is clamped to the parameter's range.
    Result setParameterValueByIndex(int index, float value);
    Result getParameterValueByIndex(int index, float* value) const;
    Result setVolume(float volume);
    Result getVolume(float* volume) const;
    Result getPlaybackState(STUDIO_PLAYBACK_STATE* state) const;
    // Milliseconds since the start; on a loop it keeps growing past the event's length.
    Result getTimelinePosition(int* milliseconds) const;
    Result setTimelinePosition(int milliseconds);
    Result getDescription(EventDescription* description) const;
    bool isValid() const;

private:
    std::weak_ptr<StudioState> state_;
    SlotId id_;
};

} // namespace KestrinEngine::AudioLayer::Studio
