// EditorUndoRedoCreate: the creation of an object (from a file dropped on the game view). It keeps a
// snapshot of the new object: undoing deletes the object, redoing brings it back under a new id and
// selects it.
#pragma once

#include "EditorUI/Editing/EditorUndoRedo.h"
#include "EditorUI/Editing/ObjectSnapshot.h"

#include <memory>

namespace KestrinEngine {

class EditorUndoRedoCreate : public EditorUndoRedo {
public:
    explicit EditorUndoRedoCreate(EditingHost& host);
    ~EditorUndoRedoCreate() override;

    Outcome Undo() override;
    Outcome Redo() override;
    // Takes the snapshot of the selected object, the one just made.
    void SetAction() override;

    const ObjectSnapshot* Snapshot() const { return snapshot_.get(); }

private:
    std::unique_ptr<ObjectSnapshot> snapshot_;
};

} // namespace KestrinEngine
