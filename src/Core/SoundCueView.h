// What a member of the SoundCue value kind points to, as the member registry sees it: a sound cue known by
// its name. The audio layer's cue implements it; Core only holds and compares the pointers, and the editor's
// sound chooser shows the name.
#pragma once

#include <string>

namespace KestrinEngine {

class SoundCueView {
public:
    virtual ~SoundCueView() = default;
    // The cue's name, as the chooser lists it.
    virtual std::string GetName() const = 0;

protected:
    SoundCueView() = default;
    SoundCueView(const SoundCueView&) = default;
    SoundCueView& operator=(const SoundCueView&) = default;
};

} // namespace KestrinEngine
