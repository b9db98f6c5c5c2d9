// Handle lookups of the low-level system's state.
#include "Platform/Audio/LowLevelState.h"

#include "Platform/Audio/Sample.h"

namespace KestrinEngine::AudioLayer {

Mixer::Voice* LowLevelState::FindVoice(int index, uint32_t generation)
{
    if (!mixer || index < 0 || static_cast<size_t>(index) >= mixer->Voices().size())
        return nullptr;
    Mixer::Voice& voice = mixer->Voices()[static_cast<size_t>(index)];
    // A voice that has ended but not been reused still matches, which lets its channel report not
    // playing.
    return voice.generation == generation ? &voice : nullptr;
}

Mixer::Group* LowLevelState::FindGroup(int index, uint32_t generation)
{
    if (!mixer || index < 0 || index >= Mixer::kMaxGroups)
        return nullptr;
    Mixer::Group& group = mixer->Groups()[static_cast<size_t>(index)];
    return group.used && group.generation == generation ? &group : nullptr;
}

void LowLevelState::ReleaseEndedVoices()
{
    if (!mixer)
        return;
    auto& voices = mixer->Voices();
    // Mix reads the frames of active voices only, so a sample can go once its voice is inactive;
    // dropping it sooner could free frames still being played. Checking both sizes allows for a
    // shorter voiceSamples.
    for (size_t i = 0; i < voices.size() && i < voiceSamples.size(); ++i)
        if (!voices[i].active && voiceSamples[i])
            voiceSamples[i].reset();
}

} // namespace KestrinEngine::AudioLayer
