// System: the low-level audio system. It owns a mixer with a fixed number of channels, its master channel
// group and the named groups made under it, and the sounds it has decoded; `playSound` starts a sound on a
// channel. The output device opens with the first sound played (or `startOutput`), so a system that only
// holds channel groups never opens a device.
#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/Channel.h"
#include "Platform/Audio/ChannelGroup.h"
#include "Platform/Audio/Sound.h"

#include <memory>

namespace KestrinEngine::AudioLayer {

class LowLevelState;
class Sample;

class System {
public:
    System();
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    // The number of output drivers SDL offers: a driver with only a default device counts one;
    // 0 on a machine without sound output (or with KESTRIN_AUDIO_NO_DEVICE set).
    Result getNumDrivers(int* count);
    Result init(int maxChannels, INITFLAGS flags, void* extraDriverData);
    Result getMasterChannelGroup(ChannelGroup* group);
    Result createChannelGroup(const char* name, ChannelGroup* group);
    // Decodes a ".wav" or ".ogg" file ('\' read as '/'); MODE_LOOP_NORMAL makes its channels loop.
    Result createSound(const char* path, MODE mode, Sound* sound);
    Result createSoundFromSample(std::shared_ptr<const Sample> sample, MODE mode, Sound* sound);
    // Starts `sound` on a free channel in `group` (the master group when `group` is not valid).
    Result playSound(const Sound& sound, const ChannelGroup& group, bool paused, Channel* channel);
    // Opens the output now rather than at the first sound.
    Result startOutput();
    // Frees what ended channels held. Cheap; called once a frame.
    Result update();
    // Mixes `frames` frames of interleaved stereo into `out`; only for a system with offline output.
    Result mixOffline(float* out, int frames);
    // Closes the output and invalidates every handle of this system; the object may then be deleted.
    Result close();
    // close, then delete this system.
    Result release();

private:
    std::shared_ptr<LowLevelState> state_;
};

// Makes a new, uninitialised system, owned by the caller (free it with `release`).
Result System_Create(System** system);

} // namespace KestrinEngine::AudioLayer
