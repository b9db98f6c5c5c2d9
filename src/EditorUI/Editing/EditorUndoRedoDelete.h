// EditorUndoRedoDelete: the deletion of an object (Backspace or Delete in the editor). It keeps a snapshot
// of the object and its subtree: undoing brings them back under new ids and selects the object, redoing
// deletes it again.
#pragma once

#include "EditorUI/Editing/EditorUndoRedo.h"
#include "EditorUI/Editing/ObjectSnapshot.h"

#include <memory>

namespace KestrinEngine {

class EditorUndoRedoDelete : public EditorUndoRedo {
public:
    explicit EditorUndoRedoDelete(EditingHost& host);
    ~EditorUndoRedoDelete() override;

    Outcome Undo() override;
    Outcome Redo() override;
    // Takes the snapshot of the selected object when it stands in a space; records nothing otherwise.
    void SetAction() override;

    const ObjectSnapshot* Snapshot() const { return snapshot_.get(); }

private:
    std::unique_ptr<ObjectSnapshot> snapshot_;
};

} // namespace KestrinEngine
