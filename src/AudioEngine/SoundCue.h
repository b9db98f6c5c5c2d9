// SoundCue: a named channel group of the low-level audio system with a list of sounds, made only by the
// editor (its sound chooser). With no low-level system running the cue has no channel group. A member of the
// SoundCue value kind points to one through the registry's view of it (Core/SoundCueView.h).
#pragma once

#include "Core/SoundCueView.h"
#include "Platform/Audio/ChannelGroup.h"
#include "Platform/Audio/Sound.h"

#include <string>
#include <vector>

namespace KestrinEngine {

class SoundCue final : public SoundCueView {
public:
    explicit SoundCue(std::string name);
    ~SoundCue() override;
    SoundCue(const SoundCue&) = delete;
    SoundCue& operator=(const SoundCue&) = delete;

    // Releases the sounds in order; the first failing release is reported and ends the walk.
    void ReleaseSounds();
    std::string GetName() const override { return cueName_; }

    std::vector<AudioLayer::Sound>& GetSounds() { return sounds_; }
    const AudioLayer::ChannelGroup& GetChannelGroup() const { return channelGroup_; }
    // Two levels and two settings the editor gives a new cue (100, 100 and 0, 0).
    void SetEditorValues(float first, float second, int firstSetting, int secondSetting);
    float GetRate() const { return rate_; }

private:
    std::vector<AudioLayer::Sound> sounds_;
    float editorLevels_[2] = {0.0f, 0.0f};
    int editorSettings_[2] = {0, 0};
    float rate_ = 44100.0f;
    AudioLayer::ChannelGroup channelGroup_;
    std::string cueName_;
};

} // namespace KestrinEngine
