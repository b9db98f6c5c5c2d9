// Event instance handles: each instance plays on one low-level channel in its event's bus group.
#include "Platform/Audio/Studio/EventInstance.h"

#include "Platform/Audio/Studio/EventDescription.h"
#include "Platform/Audio/Studio/StudioState.h"

#include <algorithm>

namespace KestrinEngine::AudioLayer::Studio {

namespace {

// A looping sound released while it plays fades out over its event's fade-out, or this when it has none.
constexpr int kReleaseFadeMs = 100;

// Holding `state` keeps the system alive for the whole call, and with it the two borrowed
// pointers. A non-null `instance` implies a non-null `description`, so callers test `instance`
// alone.
struct Found {
    std::shared_ptr<StudioState> state;
    StudioState::Instance* instance = nullptr;
    StudioState::Description* description = nullptr;
};

// Goes from the handle's id to the instance record, then from the id stored there to the
// description. The result is a snapshot for one call: the pointers must not be kept after the
// record is erased or the tables change.
Found Lookup(const std::weak_ptr<StudioState>& weak, SlotId id)
{
    Found found{weak.lock()};
    if (!found.state)
        return found;
    found.instance = found.state->instances.Find(id);
    if (!found.instance)
        return found;
    auto* description = found.state->descriptions.Find(found.instance->description);
    if (description)
        found.description = description->get();
    else
        found.instance = nullptr; // its bank is gone
    return found;
}

// Needs a successful lookup, since both pointers are dereferenced. The channel's result is ignored
// because an instance may have no live channel; `start` applies the gain again to the channel it
// makes, so no change is lost.
void ApplyGain(Found& found)
{
    found.instance->channel.setVolume(found.state->InstanceGain(*found.instance, *found.description));
}

} // namespace

Result EventInstance::start()
{
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    // Loading comes before the stop below, so a sample that cannot be loaded leaves the sound
    // already playing alone.
    const Result loaded = found.state->LoadSampleData(*found.description);
    if (loaded != OK)
        return loaded;
    // An instance remembers one channel. The old sound is stopped before its handle is replaced,
    // or it would play on with no way to reach it through this instance.
    found.instance->channel.stop();
    Channel channel;
    // The channel is made paused so that gain and position are in place before any of it is heard;
    // `setPaused(false)` at the end lets it run.
    const Result played = found.state->lowLevel->playSound(
        found.description->sound, found.state->BusGroup(found.description->event.bus), true, &channel);
    if (played != OK)
        return played;
    found.instance->channel = channel;
    ApplyGain(found);
    // -1 means no position is waiting, so 0 is a real request. The value is used once and cleared,
    // and a later restart begins at the start of the sound.
    if (found.instance->pendingTimelineMs >= 0) {
        channel.setTimelinePosition(found.instance->pendingTimelineMs);
        found.instance->pendingTimelineMs = -1;
    }
    return channel.setPaused(false);
}

Result EventInstance::stop(STUDIO_STOP_MODE mode)
{
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    // Stopping an instance that has no live channel succeeds, so callers need not check the
    // playback state first.
    if (!found.instance->channel.isValid())
        return OK;
    if (mode == STUDIO_STOP_IMMEDIATE)
        return found.instance->channel.stop();
    // The event's own fade-out is passed as it is, even when it is 0; the `kReleaseFadeMs`
    // fallback belongs to `release` only.
    return found.instance->channel.stopWithFadeOut(found.description->event.fadeOutMs);
}

Result EventInstance::release()
{
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    Channel& channel = found.instance->channel;
    bool playing = false;
    bool stopping = false;
    // Only a loop that plays and is not yet stopping gets a fade here. One that is already
    // stopping keeps the fade it has, rather than having it begun anew.
    if (found.description->event.loop && channel.isPlaying(&playing) == OK && playing &&
        channel.isStopping(&stopping) == OK && !stopping) {
        // A fade-out of 250 ms is kept, while 0 or a negative one becomes 100 ms.
        const int fade = found.description->event.fadeOutMs > 0 ? found.description->event.fadeOutMs : kReleaseFadeMs;
        channel.stopWithFadeOut(fade);
    }
    // The erase comes last because `channel` is a reference into the erased record. Whatever still
    // sounds is left to the low-level system.
    found.state->instances.Erase(id_);
    return OK;
}

Result EventInstance::setParameterValueByIndex(int index, float value)
{
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    // `values` was filled with one entry per parameter when the instance was created, so this one
    // check also covers the index into `event.parameters` below.
    if (index < 0 || static_cast<size_t>(index) >= found.instance->values.size())
        return ERR_INVALID_PARAM;
    const auto& parameter = found.description->event.parameters[static_cast<size_t>(index)];
    // With a range of 0 to 1, a value of 1.5 is stored as 1 and -2 as 0, and the call still
    // returns OK. `std::clamp` requires that the minimum is not above the maximum.
    found.instance->values[static_cast<size_t>(index)] = std::clamp(value, parameter.minimum, parameter.maximum);
    ApplyGain(found);
    return OK;
}

Result EventInstance::getParameterValueByIndex(int index, float* value) const
{
    if (!value)
        return ERR_INVALID_PARAM;
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    if (index < 0 || static_cast<size_t>(index) >= found.instance->values.size())
        return ERR_INVALID_PARAM;
    *value = found.instance->values[static_cast<size_t>(index)];
    return OK;
}

Result EventInstance::setVolume(float volume)
{
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    // A negative volume becomes 0; there is no upper limit here, so 2 doubles the gain.
    found.instance->volume = std::max(volume, 0.0f);
    ApplyGain(found);
    return OK;
}

Result EventInstance::getVolume(float* volume) const
{
    if (!volume)
        return ERR_INVALID_PARAM;
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    *volume = found.instance->volume;
    return OK;
}

Result EventInstance::getPlaybackState(STUDIO_PLAYBACK_STATE* state) const
{
    if (!state)
        return ERR_INVALID_PARAM;
    *state = STUDIO_PLAYBACK_STOPPED;
    // `state` already reads STOPPED at this point, so a caller that ignores ERR_INVALID_HANDLE
    // still sees a defined value.
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    bool playing = false;
    bool stopping = false;
    if (found.instance->channel.isPlaying(&playing) != OK || !playing)
        return OK;
    found.instance->channel.isStopping(&stopping);
    *state = stopping ? STUDIO_PLAYBACK_STOPPING : STUDIO_PLAYBACK_PLAYING;
    return OK;
}

Result EventInstance::getTimelinePosition(int* milliseconds) const
{
    if (!milliseconds)
        return ERR_INVALID_PARAM;
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    // Without a live channel the answer is the position waiting for the next start, and the -1
    // that means none is reported as 0.
    if (found.instance->channel.getTimelinePosition(milliseconds) != OK)
        *milliseconds = std::max(found.instance->pendingTimelineMs, 0);
    return OK;
}

Result EventInstance::setTimelinePosition(int milliseconds)
{
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    milliseconds = std::max(milliseconds, 0);
    // A live channel is moved at once. If it refuses, the position is kept and the next `start`
    // applies it, so setting 500 before starting begins playback at 500 ms.
    if (found.instance->channel.setTimelinePosition(milliseconds) != OK)
        found.instance->pendingTimelineMs = milliseconds;
    return OK;
}

Result EventInstance::getDescription(EventDescription* description) const
{
    if (!description)
        return ERR_INVALID_PARAM;
    *description = EventDescription();
    Found found = Lookup(state_, id_);
    if (!found.instance)
        return ERR_INVALID_HANDLE;
    *description = EventDescription(found.state, found.instance->description);
    return OK;
}

bool EventInstance::isValid() const
{
    // Also false when the instance's description is gone, because `Lookup` clears `instance` in
    // that case.
    return Lookup(state_, id_).instance != nullptr;
}

} // namespace KestrinEngine::AudioLayer::Studio
