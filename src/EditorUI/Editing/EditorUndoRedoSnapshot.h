// EditorUndoRedoSnapshot: the base of the undo records that take an object out of the level and bring it
// back (deletions, creations). SetAction keeps a snapshot of the object and its subtree; bringing the object
// back makes it again from the snapshot under a new id, moves the records that named the old id to the new
// one and selects it; taking it away clears the selection and marks it for destruction.
#pragma once

#include "EditorUI/Editing/EditorUndoRedo.h"
#include "EditorUI/Editing/ObjectSnapshot.h"

#include <memory>

namespace KestrinEngine {

class EditorUndoRedoSnapshot : public EditorUndoRedo {
public:
    ~EditorUndoRedoSnapshot() override;

    // Null until SetAction found an object to keep.
    const ObjectSnapshot* Snapshot() const { return snapshot_.get(); }

protected:
    explicit EditorUndoRedoSnapshot(EditingHost& host);

    // The record is about this object, as it is now.
    void TakeSnapshot(const GameObject& object);
    // Without a snapshot: the red line and nothing else.
    Outcome BringBack(const char* withoutSnapshot);
    // Without a snapshot: the red line; when the object is gone, a red line saying so.
    Outcome TakeAway(const char* withoutSnapshot);

private:
    std::unique_ptr<ObjectSnapshot> snapshot_;
};

} // namespace KestrinEngine
