// Undoing and redoing the deletion of an object.
#include "EditorUI/Editing/EditorUndoRedoDelete.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"

namespace KestrinEngine {

EditorUndoRedoDelete::EditorUndoRedoDelete(EditingHost& host)
    : EditorUndoRedo(host)
{
}

EditorUndoRedoDelete::~EditorUndoRedoDelete() = default;

void EditorUndoRedoDelete::SetAction()
{
    const GameObject* selected = host_.SelectedObject();
    if (!selected || !selected->GetSpace())
        return;
    snapshot_ = std::make_unique<ObjectSnapshot>(*selected);
    SetObjectId(selected->GetID());
}

EditorUndoRedo::Outcome EditorUndoRedoDelete::Undo()
{
    if (!snapshot_) {
        Complain("obj_ was nullptr while attempting to undo/redo delete");
        return Outcome::CannotAct;
    }
    Recreate(*snapshot_);
    return Outcome::Done;
}

EditorUndoRedo::Outcome EditorUndoRedoDelete::Redo()
{
    if (!snapshot_) {
        Complain("obj_ was nullptr while attempting to undo/redo delete");
        return Outcome::CannotAct;
    }
    GameObject* object = FindObject();
    if (!object) {
        Complain("Could not find object to create in Delete Undo!");
        return Outcome::CannotAct;
    }
    Remove(*object);
    return Outcome::Done;
}

} // namespace KestrinEngine
