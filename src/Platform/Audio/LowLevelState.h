// LowLevelState: what a low-level `System` owns and its handles (`Sound`, `Channel`, `ChannelGroup`)
// reach through a weak reference: the mixer, the sounds, and the samples that playing voices read.
// A handle whose system was released finds no state and returns ERR_INVALID_HANDLE.
#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/Mixer.h"
#include "Platform/Audio/SlotTable.h"

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine::AudioLayer {

class Sample;

class LowLevelState {
public:
    struct SoundRecord {
        std::shared_ptr<const Sample> sample;
        MODE mode = MODE_DEFAULT;
    };

    // Holds the mixer's lock for a scope; does nothing before the mixer exists.
    class Guard {
    public:
        explicit Guard(LowLevelState& state) : mixer_(state.mixer.get())
        {
            if (mixer_)
                mixer_->Lock();
        }
        ~Guard()
        {
            if (mixer_)
                mixer_->Unlock();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        Mixer* mixer_;
    };

    explicit LowLevelState(OutputType output) : output(output) { }

    // Under the guard: the voice a channel handle names, or null when it has been reused.
    Mixer::Voice* FindVoice(int index, uint32_t generation);
    Mixer::Group* FindGroup(int index, uint32_t generation);
    // Drops the samples of voices that have ended (main thread, under the guard).
    void ReleaseEndedVoices();

    OutputType output;
    SlotTable<SoundRecord> sounds;
    std::vector<std::shared_ptr<const Sample>> voiceSamples; // one per voice, main thread only
    std::vector<std::string> groupNames; // one per group
    std::unique_ptr<Mixer> mixer; // last, so it closes its device first
};

} // namespace KestrinEngine::AudioLayer
