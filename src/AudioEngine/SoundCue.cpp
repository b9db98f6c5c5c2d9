// Sound cues of the editor.
#include "AudioEngine/SoundCue.h"

#include "AudioEngine/AudioEngine.h"
#include "AudioEngine/AudioResultCheck.h"

namespace KestrinEngine {

SoundCue::SoundCue(std::string name) : cueName_(std::move(name))
{
    // Without a low-level system the cue simply has no channel group.
    if (lowLevelSystem)
        lowLevelSystem->createChannelGroup(cueName_.c_str(), &channelGroup_);
}

SoundCue::~SoundCue()
{
    ReleaseSounds();
}

void SoundCue::ReleaseSounds()
{
    for (AudioLayer::Sound& sound : sounds_)
        if (KESTRIN_AUDIO_CHECK(sound.release()) != AudioLayer::OK)
            break;
}

void SoundCue::SetEditorValues(float first, float second, int firstSetting, int secondSetting)
{
    editorLevels_[0] = first;
    editorLevels_[1] = second;
    editorSettings_[0] = firstSetting;
    editorSettings_[1] = secondSetting;
}

} // namespace KestrinEngine
