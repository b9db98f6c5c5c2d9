// The low-level system: channel and group tables over the mixer, and sound decoding.
#include "Platform/Audio/System.h"

#include "Platform/Audio/LowLevelState.h"
#include "Platform/Audio/Sample.h"

#include <SDL.h>

#include <algorithm>
#include <string>

namespace KestrinEngine::AudioLayer {

// The output kind is taken from the default when the system is constructed, so it has to be chosen
// before this point.
System::System() : state_(std::make_shared<LowLevelState>(GetDefaultOutput()))
{
}

System::~System()
{
    // After an explicit `close` this second call just returns ERR_INVALID_HANDLE, which is
    // ignored.
    close();
}

Result System_Create(System** system)
{
    if (!system)
        return ERR_INVALID_PARAM;
    *system = new System();
    return OK;
}

Result System::getNumDrivers(int* count)
{
    if (!count)
        return ERR_INVALID_PARAM;
    *count = 0;
    if (!state_)
        return ERR_INVALID_HANDLE;
    // The order decides the answer: a request for no device gives 0 even for offline output, and
    // offline output gives 1 without touching the audio driver. A driver that cannot start gives 0
    // with OK, so having no devices is not an error.
    if (Mixer::NoDeviceRequested())
        return OK;
    if (state_->output == OutputType::Offline) {
        *count = 1;
        return OK;
    }
    if (!Mixer::StartAudioDriver())
        return OK;
    *count = std::max(SDL_GetNumAudioDevices(0), 0);
    // The argument 0 asks SDL for output devices. SDL may return -1 when it cannot list them,
    // which is reported as 0.
    return OK;
}

Result System::init(int maxChannels, INITFLAGS, void*)
{
    if (!state_)
        return ERR_INVALID_HANDLE;
    if (state_->mixer)
        return ERR_INITIALIZED;
    if (maxChannels <= 0)
        return ERR_INVALID_PARAM;
    // `voiceSamples` and `groupNames` run parallel to the mixer's voices and groups by index, so
    // they are sized before the mixer exists. `mixer` is set last because the other methods take a
    // non-null one as the sign that the system is initialised.
    state_->voiceSamples.resize(static_cast<size_t>(maxChannels));
    state_->groupNames.assign(Mixer::kMaxGroups, std::string());
    state_->groupNames[Mixer::kMasterGroup] = "Master";
    state_->mixer = std::make_unique<Mixer>(maxChannels);
    return OK;
}

Result System::getMasterChannelGroup(ChannelGroup* group)
{
    if (!group)
        return ERR_INVALID_PARAM;
    if (!state_ || !state_->mixer)
        return ERR_UNINITIALIZED;
    *group = ChannelGroup(state_, Mixer::kMasterGroup, state_->mixer->Groups()[Mixer::kMasterGroup].generation);
    return OK;
}

Result System::createChannelGroup(const char* name, ChannelGroup* group)
{
    if (!group)
        return ERR_INVALID_PARAM;
    *group = ChannelGroup();
    if (!state_ || !state_->mixer)
        return ERR_UNINITIALIZED;
    // The mixer runs in the device's callback, so the slot is found and filled under one guard and
    // is not seen half set.
    LowLevelState::Guard guard(*state_);
    const int index = state_->mixer->FreeGroup();
    if (index < 0)
        return ERR_MEMORY;
    Mixer::Group& slot = state_->mixer->Groups()[static_cast<size_t>(index)];
    // Every field is set again because a reused slot may hold the last owner's pause or volume.
    // The generation goes into the handle, which lets `FindGroup` tell a stale handle from a
    // current one.
    slot.used = true;
    slot.paused = false;
    slot.volume = 1.0f;
    slot.parent = Mixer::kMasterGroup;
    state_->groupNames[static_cast<size_t>(index)] = name ? name : "";
    *group = ChannelGroup(state_, index, slot.generation);
    return OK;
}

Result System::createSound(const char* path, MODE mode, Sound* sound)
{
    if (!sound || !path)
        return ERR_INVALID_PARAM;
    *sound = Sound();
    std::string normalised(path);
    std::replace(normalised.begin(), normalised.end(), '\\', '/');
    Result result = OK;
    // `LoadFile` reports its reason through `result`, which is returned as it is when there is no
    // sample.
    auto sample = Sample::LoadFile(normalised, &result);
    if (!sample)
        return result;
    return createSoundFromSample(std::move(sample), mode, sound);
}

Result System::createSoundFromSample(std::shared_ptr<const Sample> sample, MODE mode, Sound* sound)
{
    if (!sound || !sample)
        return ERR_INVALID_PARAM;
    *sound = Sound();
    if (!state_)
        return ERR_INVALID_HANDLE;
    *sound = Sound(state_, state_->sounds.Insert({std::move(sample), mode}));
    return OK;
}

Result System::playSound(const Sound& sound, const ChannelGroup& group, bool paused, Channel* channel)
{
    if (!channel)
        return ERR_INVALID_PARAM;
    *channel = Channel();
    if (!state_ || !state_->mixer)
        return ERR_UNINITIALIZED;
    // A sound id has meaning only in its own system's table, so a sound from another system, or
    // from a closed one, is refused before the lookup.
    if (sound.state_.lock() != state_)
        return ERR_INVALID_HANDLE;
    LowLevelState::SoundRecord* record = state_->sounds.Find(sound.id_);
    if (!record)
        return ERR_INVALID_HANDLE;
    // The output is started before the guard is taken and before a voice is claimed, so a device
    // that fails to open leaves the voices unchanged.
    if (state_->output == OutputType::Default) {
        const Result opened = startOutput();
        if (opened != OK)
            return opened;
    }
    LowLevelState::Guard guard(*state_);
    // Ended voices are released first so that their slots can serve this play without waiting for
    // the next `update`.
    state_->ReleaseEndedVoices();
    const int index = state_->mixer->FreeVoice();
    if (index < 0)
        return ERR_MEMORY;
    int groupIndex = Mixer::kMasterGroup;
    // A group that is stale or belongs to another system does not fail the call; the sound goes to
    // the master group instead.
    if (group.state_.lock() == state_ && state_->FindGroup(group.index_, group.generation_))
        groupIndex = group.index_;
    Mixer::Voice& voice = state_->mixer->Voices()[static_cast<size_t>(index)];
    // The number is saved because the reset on the next line would wipe it. A slot at generation 4
    // becomes 5, so a handle still carrying 4 no longer matches the new sound.
    const uint32_t generation = voice.generation + 1;
    voice = Mixer::Voice{};
    voice.generation = generation;
    voice.sample = record->sample.get();
    voice.looping = (record->mode & MODE_LOOP_NORMAL) != 0;
    voice.paused = paused;
    voice.group = groupIndex;
    voice.active = true;
    // The voice holds only a raw sample pointer; this shared reference keeps the sample alive
    // while it plays, even if the sound's record goes away. Both are set under the same guard.
    state_->voiceSamples[static_cast<size_t>(index)] = record->sample;
    *channel = Channel(state_, index, generation);
    return OK;
}

Result System::startOutput()
{
    if (!state_ || !state_->mixer)
        return ERR_UNINITIALIZED;
    // Offline output has no device to open; the caller pulls the mix through `mixOffline`.
    if (state_->output == OutputType::Offline)
        return OK;
    return state_->mixer->OpenDevice();
}

Result System::update()
{
    if (!state_)
        return ERR_INVALID_HANDLE;
    if (!state_->mixer)
        return ERR_UNINITIALIZED;
    // The guard keeps the mixing callback away while ended voices give up their samples.
    LowLevelState::Guard guard(*state_);
    state_->ReleaseEndedVoices();
    return OK;
}

Result System::mixOffline(float* out, int frames)
{
    if (!state_ || !state_->mixer)
        return ERR_UNINITIALIZED;
    return state_->mixer->MixOffline(out, frames);
}

Result System::close()
{
    // A second close is refused here. The object itself survives, and its other methods meet the
    // null state with an error code.
    if (!state_)
        return ERR_INVALID_HANDLE;
    // Dropping the state closes the device, then frees the samples; every handle's weak reference expires.
    state_.reset();
    return OK;
}

Result System::release()
{
    // The destructor calls `close`, so callers need not do so first. The object must come from
    // `System_Create` or another plain `new`.
    delete this;
    return OK;
}

} // namespace KestrinEngine::AudioLayer
