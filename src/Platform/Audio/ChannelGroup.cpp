// Channel group handles.
#include "Platform/Audio/ChannelGroup.h"

#include "Platform/Audio/LowLevelState.h"

#include <algorithm>

namespace KestrinEngine::AudioLayer {

// The lookup needs a slot in use with the handle's own generation, so a handle to a released group
// fails even after another group has taken the slot.
template <typename F>
Result ChannelGroup::WithGroup(F&& use) const
{
    auto state = state_.lock();
    if (!state || !state->mixer)
        return ERR_INVALID_HANDLE;
    LowLevelState::Guard guard(*state);
    Mixer::Group* group = state->FindGroup(index_, generation_);
    if (!group)
        return ERR_INVALID_HANDLE;
    return use(*group, *state);
}

Result ChannelGroup::setVolume(float volume)
{
    return WithGroup([volume](Mixer::Group& group, LowLevelState&) {
        // Mix multiplies volumes up the parent chain: a group at 0.5 inside one at 0.5 plays its
        // voices at 0.25.
        group.volume = std::max(volume, 0.0f);
        return OK;
    });
}

Result ChannelGroup::getVolume(float* volume) const
{
    if (!volume)
        return ERR_INVALID_PARAM;
    return WithGroup([volume](Mixer::Group& group, LowLevelState&) {
        *volume = group.volume;
        return OK;
    });
}

Result ChannelGroup::setPaused(bool paused)
{
    return WithGroup([paused](Mixer::Group& group, LowLevelState&) {
        group.paused = paused;
        return OK;
    });
}

Result ChannelGroup::getPaused(bool* paused) const
{
    if (!paused)
        return ERR_INVALID_PARAM;
    // Tells only the group's own flag; a group below a paused parent is silent too, yet answers
    // false here.
    return WithGroup([paused](Mixer::Group& group, LowLevelState&) {
        *paused = group.paused;
        return OK;
    });
}

Result ChannelGroup::stop()
{
    const int index = index_;
    return WithGroup([index](Mixer::Group&, LowLevelState& state) {
        for (auto& voice : state.mixer->Voices())
            if (voice.active && voice.group == index)
                Mixer::FadeOut(voice, 0);
        return OK;
    });
}

Result ChannelGroup::release()
{
    const int index = index_;
    if (index == Mixer::kMasterGroup)
        return ERR_INVALID_PARAM;
    return WithGroup([index](Mixer::Group& group, LowLevelState& state) {
        // Nothing may keep pointing at the freed slot: Mix gives an unused group volume 0, so a
        // voice left behind would run on unheard and then join whichever group takes the slot
        // next.
        for (auto& voice : state.mixer->Voices())
            if (voice.group == index)
                voice.group = Mixer::kMasterGroup;
        for (auto& other : state.mixer->Groups())
            if (other.used && other.parent == index)
                other.parent = Mixer::kMasterGroup;
        group.used = false;
        // From here on the handles to this group, the calling one included, no longer match.
        ++group.generation;
        state.groupNames[static_cast<size_t>(index)].clear();
        return OK;
    });
}

Result ChannelGroup::getName(char* name, int length) const
{
    const int index = index_;
    return WithGroup([index, name, length](Mixer::Group&, LowLevelState& state) {
        return CopyText(state.groupNames[static_cast<size_t>(index)], name, length, nullptr);
    });
}

bool ChannelGroup::isValid() const
{
    return WithGroup([](Mixer::Group&, LowLevelState&) { return OK; }) == OK;
}

} // namespace KestrinEngine::AudioLayer
