// What chooser buttons and the drop-down list need of the window that holds them: the sound cues a sound-cue
// chooser offers, the one drop-down list that opens under a chooser, and the refresh after a choice. The
// properties window implements it.
#pragma once

#include <vector>

namespace KestrinEngine {

class EditorDropDownBox;
class SoundCue;

class ChooserHost {
public:
    virtual ~ChooserHost() = default;
    virtual const std::vector<SoundCue*>& SoundCues() const = 0;
    // The drop-down list, or null while there is none.
    virtual EditorDropDownBox* DropDownList() const = 0;
    // A choice of a chooser that refreshes on select was made: the lists are built again unless the object
    // editor is shown.
    virtual void RefreshAfterChoice() = 0;
};

} // namespace KestrinEngine
