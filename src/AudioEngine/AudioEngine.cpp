// Start-up of the low-level audio system.
#include "AudioEngine/AudioEngine.h"
#include "Core/Messages.h"

#include "AudioEngine/AudioResultCheck.h"

namespace KestrinEngine {

using namespace AudioLayer;

System* lowLevelSystem = nullptr;

AudioEngine::AudioEngine()
{
    RouteAudioLayerWarnings();
    if (KESTRIN_AUDIO_CHECK(System_Create(&mSystem)) != OK)
        return;
    int driverCount = 0;
    if (KESTRIN_AUDIO_CHECK(mSystem->getNumDrivers(&driverCount)) != OK)
        return;
    if (driverCount == 0) {
        LogMessage("Not enough drivers on system\n", StandardOutput);
        return;
    }
    lowLevelSystem = mSystem;
    if (KESTRIN_AUDIO_CHECK(mSystem->init(FMOD_NUM_CHANNELS, INIT_NORMAL, 0)) != OK)
        return;
    if (KESTRIN_AUDIO_CHECK(mSystem->getMasterChannelGroup(&mMasterGroup)) != OK)
        return;
    running_ = true;
}

AudioEngine::~AudioEngine()
{
    // The system outlives the engine object only in a process that is ending; closing it here also
    // invalidates the channel groups of any cue still held.
    if (lowLevelSystem == mSystem)
        lowLevelSystem = nullptr;
    if (mSystem)
        mSystem->release();
}

void AudioEngine::Update()
{
    if (mSystem && running_)
        mSystem->update();
}

} // namespace KestrinEngine
