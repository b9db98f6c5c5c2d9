// Taking an object out of the level and bringing it back from its snapshot.
#include "EditorUI/Editing/EditorUndoRedoSnapshot.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"

namespace KestrinEngine {

// Holds one snapshot and uses it to switch the object between present and absent. The snapshot is
// kept after each use, so the same record can go back and forth repeatedly, with its id following
// the object made last.
EditorUndoRedoSnapshot::EditorUndoRedoSnapshot(EditingHost& host) : EditorUndoRedo(host)
{
}

EditorUndoRedoSnapshot::~EditorUndoRedoSnapshot() = default;

void EditorUndoRedoSnapshot::TakeSnapshot(const GameObject& object)
{
    snapshot_ = std::make_unique<ObjectSnapshot>(object);
    SetObjectId(object.GetID());
}

EditorUndoRedo::Outcome EditorUndoRedoSnapshot::BringBack(const char* withoutSnapshot)
{
    if (!snapshot_) {
        Complain(withoutSnapshot);
        return Outcome::CannotAct;
    }
    GameObject* made = snapshot_->Restore(*host_.LevelSpace(), host_.MinimalShader());
    // Must come before SetObjectId: ObjectId() still gives the old id here, and afterwards the
    // other records would keep naming an object that is gone.
    host_.UndoStack().MoveObjectId(ObjectId(), made->GetID());
    SetObjectId(made->GetID());
    host_.SelectObject(made);
    return Outcome::Done;
}

EditorUndoRedo::Outcome EditorUndoRedoSnapshot::TakeAway(const char* withoutSnapshot)
{
    if (!snapshot_) {
        Complain(withoutSnapshot);
        return Outcome::CannotAct;
    }
    GameObject* object = FindObject();
    if (!object) {
        Complain("Could not find object to create in Delete Undo!");
        return Outcome::CannotAct;
    }
    // Cleared first, so that the selection does not stay on an object marked for destruction.
    host_.SelectObject(nullptr);
    object->Delete();
    return Outcome::Done;
}

} // namespace KestrinEngine
