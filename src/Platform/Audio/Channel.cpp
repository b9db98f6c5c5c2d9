// Channel handles: every call looks its voice up under the mixer's lock.
#include "Platform/Audio/Channel.h"

#include "Platform/Audio/ChannelGroup.h"
#include "Platform/Audio/LowLevelState.h"
#include "Platform/Audio/Sample.h"

#include <algorithm>

namespace KestrinEngine::AudioLayer {

namespace {

// Negative times count as 0 and a part of a frame is cut off. The product is formed in 64 bits, so
// a long time does not overflow it before the division.
int FramesFromMilliseconds(int64_t milliseconds)
{
    return static_cast<int>(std::max<int64_t>(milliseconds, 0) * kSampleRate / 1000);
}

} // namespace

// Runs `use` on the voice while holding the mixer's lock, which keeps the device callback out. The
// locked state is declared before the guard, so the unlock comes before this call could drop the
// last reference to the mixer.
template <typename F>
Result Channel::WithVoice(F&& use) const
{
    auto state = state_.lock();
    if (!state || !state->mixer)
        return ERR_INVALID_HANDLE;
    LowLevelState::Guard guard(*state);
    Mixer::Voice* voice = state->FindVoice(voice_, generation_);
    if (!voice)
        return ERR_INVALID_HANDLE;
    return use(*voice, *state);
}

Result Channel::stop()
{
    return WithVoice([](Mixer::Voice& voice, LowLevelState&) {
        Mixer::FadeOut(voice, 0);
        return OK;
    });
}

Result Channel::stopWithFadeOut(int milliseconds)
{
    return WithVoice([milliseconds](Mixer::Voice& voice, LowLevelState&) {
        // An ended voice is left alone, as FadeOut would mark it stopping. A time of 0 or less
        // ends the voice at once, and a fade already due to finish no later than the new one is
        // kept.
        if (voice.active)
            Mixer::FadeOut(voice, FramesFromMilliseconds(milliseconds));
        return OK;
    });
}

Result Channel::isPlaying(bool* playing) const
{
    if (!playing)
        return ERR_INVALID_PARAM;
    return WithVoice([playing](Mixer::Voice& voice, LowLevelState&) {
        *playing = voice.active;
        return OK;
    });
}

Result Channel::isStopping(bool* stopping) const
{
    if (!stopping)
        return ERR_INVALID_PARAM;
    return WithVoice([stopping](Mixer::Voice& voice, LowLevelState&) {
        *stopping = voice.active && voice.stopping;
        return OK;
    });
}

Result Channel::setPaused(bool paused)
{
    return WithVoice([paused](Mixer::Voice& voice, LowLevelState&) {
        // Mix skips a paused voice, so its position, timeline and fade stand still, while
        // isPlaying goes on answering true.
        voice.paused = paused;
        return OK;
    });
}

Result Channel::getPaused(bool* paused) const
{
    if (!paused)
        return ERR_INVALID_PARAM;
    return WithVoice([paused](Mixer::Voice& voice, LowLevelState&) {
        *paused = voice.paused;
        return OK;
    });
}

Result Channel::setVolume(float volume)
{
    return WithVoice([volume](Mixer::Voice& voice, LowLevelState&) {
        // Mix glides from the last applied gain to the new one over its next block, which avoids a
        // click. There is no upper limit here.
        voice.gain = std::max(volume, 0.0f);
        return OK;
    });
}

Result Channel::getVolume(float* volume) const
{
    if (!volume)
        return ERR_INVALID_PARAM;
    return WithVoice([volume](Mixer::Voice& voice, LowLevelState&) {
        *volume = voice.gain;
        return OK;
    });
}

Result Channel::setMode(MODE mode)
{
    return WithVoice([mode](Mixer::Voice& voice, LowLevelState&) {
        // The loop bit wins when both are set, and with neither the voice keeps its setting.
        // Switching a loop off lets the current pass play to its end.
        if (mode & MODE_LOOP_NORMAL)
            voice.looping = true;
        else if (mode & MODE_LOOP_OFF)
            voice.looping = false;
        return OK;
    });
}

Result Channel::setChannelGroup(const ChannelGroup& group)
{
    const int index = group.index_;
    const uint32_t generation = group.generation_;
    // A group index has meaning only within its own mixer, so a group of another system is
    // refused. Two handles that have both lost their system compare equal here and fail in
    // WithVoice.
    if (group.state_.lock() != state_.lock())
        return ERR_INVALID_PARAM;
    return WithVoice([index, generation](Mixer::Voice& voice, LowLevelState& state) {
        if (!state.FindGroup(index, generation))
            return ERR_INVALID_HANDLE;
        voice.group = index;
        return OK;
    });
}

Result Channel::getPosition(unsigned* milliseconds) const
{
    if (!milliseconds)
        return ERR_INVALID_PARAM;
    return WithVoice([milliseconds](Mixer::Voice& voice, LowLevelState&) {
        *milliseconds = static_cast<unsigned>(voice.position * 1000 / kSampleRate);
        return OK;
    });
}

Result Channel::setPosition(unsigned milliseconds)
{
    return WithVoice([milliseconds](Mixer::Voice& voice, LowLevelState&) {
        const size_t count = voice.sample ? voice.sample->FrameCount() : 0;
        // At the sample's end the next Mix that plays the voice ends it, or restarts it on a loop.
        // The timeline position is left as it was.
        voice.position = std::min<size_t>(static_cast<size_t>(FramesFromMilliseconds(milliseconds)), count);
        return OK;
    });
}

Result Channel::getTimelinePosition(int* milliseconds) const
{
    if (!milliseconds)
        return ERR_INVALID_PARAM;
    return WithVoice([milliseconds](Mixer::Voice& voice, LowLevelState&) {
        *milliseconds = static_cast<int>(voice.framesPlayed * 1000 / kSampleRate);
        return OK;
    });
}

Result Channel::setTimelinePosition(int milliseconds)
{
    return WithVoice([milliseconds](Mixer::Voice& voice, LowLevelState&) {
        const auto frames = static_cast<size_t>(FramesFromMilliseconds(milliseconds));
        const size_t count = voice.sample ? voice.sample->FrameCount() : 0;
        voice.framesPlayed = frames;
        // For a sample of 100 frames, frame 250 of the timeline lands on position 50 when looping
        // and on 100, the end, otherwise. The count check avoids a modulo by zero.
        voice.position = voice.looping && count > 0 ? frames % count : std::min(frames, count);
        return OK;
    });
}

bool Channel::isValid() const
{
    return WithVoice([](Mixer::Voice&, LowLevelState&) { return OK; }) == OK;
}

} // namespace KestrinEngine::AudioLayer
