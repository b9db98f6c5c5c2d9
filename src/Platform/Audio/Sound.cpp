// Sound handles.
#include "Platform/Audio/Sound.h"

#include "Platform/Audio/LowLevelState.h"
#include "Platform/Audio/Sample.h"

namespace KestrinEngine::AudioLayer {

Result Sound::release()
{
    auto state = state_.lock();
    LowLevelState::SoundRecord* record = state ? state->sounds.Find(id_) : nullptr;
    if (!record)
        return ERR_INVALID_HANDLE;
    if (state->mixer) {
        LowLevelState::Guard guard(*state);
        // Voices hold a plain pointer to the sample, so they must let go of it before the record
        // is erased below. A fade of zero frames stops them at once, under the guard that keeps
        // the callback out.
        for (auto& voice : state->mixer->Voices())
            if (voice.active && voice.sample == record->sample.get())
                Mixer::FadeOut(voice, 0);
        state->ReleaseEndedVoices();
    }
    state->sounds.Erase(id_);
    return OK;
}

// The length is rounded down to whole milliseconds, so 47 frames at 48 kHz give 0. `milliseconds`
// is left untouched on failure.
Result Sound::getLength(unsigned* milliseconds) const
{
    if (!milliseconds)
        return ERR_INVALID_PARAM;
    auto state = state_.lock();
    LowLevelState::SoundRecord* record = state ? state->sounds.Find(id_) : nullptr;
    if (!record)
        return ERR_INVALID_HANDLE;
    *milliseconds = static_cast<unsigned>(record->sample->LengthMilliseconds());
    return OK;
}

bool Sound::isValid() const
{
    auto state = state_.lock();
    return state && state->sounds.Find(id_);
}

} // namespace KestrinEngine::AudioLayer
