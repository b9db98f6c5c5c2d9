// The software mixer and its SDL output device, with the silent fallback for machines without sound.
#include "Platform/Audio/Mixer.h"

#include "Platform/Audio/Sample.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

namespace KestrinEngine::AudioLayer {

namespace {

// The SDL audio driver is shared by every mixer of the process; it falls back to "dummy" at most once.
std::mutex driverMutex;
bool driverFellBack = false;
Mixer::WarningHandler warningHandler; // guarded by driverMutex

SDL_AudioDeviceID OpenDefaultDevice(void* user, SDL_AudioCallback callback)
{
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = 1024;
    want.callback = callback;
    want.userdata = user;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device really takes.
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
}

SDL_AudioDeviceID OpenWithFallback(void* user, SDL_AudioCallback callback)
{
    std::lock_guard lock(driverMutex);
    // Someone quit SDL's audio since the fall-back: start over with the driver SDL picks.
    if (driverFellBack && !SDL_GetCurrentAudioDriver())
        driverFellBack = false;
    std::string reason;
    if (!driverFellBack) {
        if (Mixer::NoDeviceRequested()) {
            reason = "KESTRIN_AUDIO_NO_DEVICE is set";
        } else if (!Mixer::StartAudioDriver()) {
            reason = SDL_GetError();
        } else if (SDL_AudioDeviceID device = OpenDefaultDevice(user, callback)) {
            return device;
        } else {
            reason = SDL_GetError();
        }
        // Restart SDL's audio on its silent driver; every later device opens there too.
        SDL_AudioQuit();
        if (SDL_AudioInit("dummy") != 0)
            return 0;
        driverFellBack = true;
        if (warningHandler)
            warningHandler("No sound device could be opened (" + reason +
                           "); the game runs silent on SDL's dummy audio driver.");
    }
    return OpenDefaultDevice(user, callback);
}

} // namespace

void Mixer::SetWarningHandler(WarningHandler handler)
{
    std::lock_guard lock(driverMutex);
    warningHandler = std::move(handler);
}

void Mixer::Warn(const std::string& text)
{
    WarningHandler handler;
    {
        std::lock_guard lock(driverMutex);
        handler = warningHandler;
    }
    if (handler)
        handler(text);
}

bool Mixer::StartAudioDriver()
{
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0)
        return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    // Initialised once, but its driver was quit since: start the one SDL would pick now.
    return SDL_GetCurrentAudioDriver() || SDL_AudioInit(nullptr) == 0;
}

bool Mixer::NoDeviceRequested()
{
    const char* value = std::getenv("KESTRIN_AUDIO_NO_DEVICE");
    return value && *value && std::strcmp(value, "0") != 0;
}

Mixer::Mixer(int voiceCapacity)
    : voices_(static_cast<size_t>(std::max(voiceCapacity, 1)))
    , groups_(kMaxGroups)
    , groupVolumes_(kMaxGroups, 1.0f)
    , groupPaused_(kMaxGroups, 0)
{
    groups_[kMasterGroup].used = true;
    groups_[kMasterGroup].parent = -1;
}

Mixer::~Mixer()
{
    if (device_)
        SDL_CloseAudioDevice(device_);
}

Result Mixer::OpenDevice()
{
    if (device_)
        return OK;
    device_ = OpenWithFallback(this, &Mixer::DeviceCallback);
    if (!device_)
        return ERR_OUTPUT_INIT;
    SDL_PauseAudioDevice(device_, 0);
    return OK;
}

void Mixer::Lock()
{
    if (device_)
        SDL_LockAudioDevice(device_);
}

void Mixer::Unlock()
{
    if (device_)
        SDL_UnlockAudioDevice(device_);
}

Result Mixer::MixOffline(float* out, int frames)
{
    if (device_)
        return ERR_OFFLINE_ONLY;
    if (!out || frames < 0)
        return ERR_INVALID_PARAM;
    Mix(out, frames);
    return OK;
}

int Mixer::FreeVoice() const
{
    for (size_t i = 0; i < voices_.size(); ++i)
        if (!voices_[i].active)
            return static_cast<int>(i);
    return -1;
}

int Mixer::FreeGroup() const
{
    for (size_t i = 1; i < groups_.size(); ++i)
        if (!groups_[i].used)
            return static_cast<int>(i);
    return -1;
}

void Mixer::FadeOut(Voice& voice, int frames)
{
    if (frames <= 0) {
        voice.active = false;
        voice.stopping = false;
        return;
    }
    if (voice.stopping && voice.fadeRemaining <= frames)
        return; // already fading at least as fast
    voice.stopping = true;
    voice.fadeTotal = frames;
    voice.fadeRemaining = frames;
}

void SDLCALL Mixer::DeviceCallback(void* mixer, Uint8* stream, int length)
{
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<float*>(stream),
                                    length / static_cast<int>(sizeof(float) * kChannels));
}

float Mixer::GroupVolume(int group, bool& paused) const
{
    float volume = 1.0f;
    paused = false;
    // The tree has at most kMaxGroups levels; the bound also guards against a cycle.
    for (int depth = 0; group >= 0 && depth < kMaxGroups; ++depth) {
        const Group& g = groups_[static_cast<size_t>(group)];
        volume *= g.volume;
        paused = paused || g.paused;
        group = g.parent;
    }
    return volume;
}

void Mixer::Mix(float* out, int frames)
{
    std::fill(out, out + static_cast<ptrdiff_t>(frames) * kChannels, 0.0f);
    if (frames <= 0)
        return;
    for (size_t g = 0; g < groups_.size(); ++g) {
        bool paused = false;
        groupVolumes_[g] = groups_[g].used ? GroupVolume(static_cast<int>(g), paused) : 0.0f;
        groupPaused_[g] = paused ? 1 : 0;
    }
    for (Voice& voice : voices_) {
        if (!voice.active || voice.paused || !voice.sample)
            continue;
        const auto group = static_cast<size_t>(voice.group);
        if (groupPaused_[group])
            continue;
        const float target = voice.gain * groupVolumes_[group];
        const float start = voice.appliedGain < 0.0f ? target : voice.appliedGain;
        const float step = (target - start) / static_cast<float>(frames);
        const float* data = voice.sample->Frames();
        const size_t count = voice.sample->FrameCount();
        float gain = start;
        for (int i = 0; i < frames; ++i) {
            if (voice.position >= count) {
                if (voice.looping && count > 0) {
                    voice.position = 0;
                } else {
                    voice.active = false;
                    break;
                }
            }
            gain += step;
            float frameGain = gain;
            if (voice.stopping) {
                frameGain *= static_cast<float>(voice.fadeRemaining) / static_cast<float>(voice.fadeTotal);
                if (--voice.fadeRemaining <= 0)
                    voice.active = false;
            }
            out[i * 2] += data[voice.position * 2] * frameGain;
            out[i * 2 + 1] += data[voice.position * 2 + 1] * frameGain;
            ++voice.position;
            ++voice.framesPlayed;
            if (!voice.active)
                break;
        }
        voice.appliedGain = target;
        if (!voice.active)
            voice.stopping = false;
    }
    // Loud voices together sum beyond full scale; an integer output converted from that would wrap round
    // to the opposite sign (a loud crack), so the mix is clipped to full scale here.
    for (float* sample = out; sample != out + static_cast<ptrdiff_t>(frames) * kChannels; ++sample)
        *sample = std::clamp(*sample, -1.0f, 1.0f);
}

} // namespace KestrinEngine::AudioLayer
