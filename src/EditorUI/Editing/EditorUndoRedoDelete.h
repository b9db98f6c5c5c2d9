// EditorUndoRedoDelete: the deletion of an object (Backspace or Delete in the editor). Undoing brings the
// object and its subtree back under new ids and selects it; redoing deletes it again.
#pragma once

#include "EditorUI/Editing/EditorUndoRedoSnapshot.h"

namespace KestrinEngine {

class EditorUndoRedoDelete : public EditorUndoRedoSnapshot {
public:
    explicit EditorUndoRedoDelete(EditingHost& host);

    Outcome Undo() override;
    Outcome Redo() override;
    // Takes the snapshot of the selected object when it stands in a space; records nothing otherwise.
    void SetAction() override;
};

} // namespace KestrinEngine
