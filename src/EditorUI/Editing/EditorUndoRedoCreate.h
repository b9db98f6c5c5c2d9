// EditorUndoRedoCreate: the creation of an object (from a file dropped on the game view). Undoing deletes
// the object; redoing brings it back from the snapshot taken when it was made, under a new id, selected.
#pragma once

#include "EditorUI/Editing/EditorUndoRedoSnapshot.h"

namespace KestrinEngine {

class EditorUndoRedoCreate : public EditorUndoRedoSnapshot {
public:
    explicit EditorUndoRedoCreate(EditingHost& host);

    Outcome Undo() override;
    Outcome Redo() override;
    // Takes the snapshot of the selected object, the one just made.
    void SetAction() override;
};

} // namespace KestrinEngine
