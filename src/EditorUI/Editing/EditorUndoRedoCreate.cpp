// Undoing and redoing the creation of an object.
#include "EditorUI/Editing/EditorUndoRedoCreate.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"

namespace KestrinEngine {

EditorUndoRedoCreate::EditorUndoRedoCreate(EditingHost& host)
    : EditorUndoRedo(host)
{
}

EditorUndoRedoCreate::~EditorUndoRedoCreate() = default;

void EditorUndoRedoCreate::SetAction()
{
    const GameObject* selected = host_.SelectedObject();
    if (!selected) {
        Complain("Current object was nullptr in delete Set Action!");
        return;
    }
    snapshot_ = std::make_unique<ObjectSnapshot>(*selected);
    SetObjectId(selected->GetID());
}

EditorUndoRedo::Outcome EditorUndoRedoCreate::Undo()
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

EditorUndoRedo::Outcome EditorUndoRedoCreate::Redo()
{
    if (!snapshot_) {
        Complain("obj_ was nullptr while attempting to redo create!");
        return Outcome::CannotAct;
    }
    Recreate(*snapshot_);
    return Outcome::Done;
}

} // namespace KestrinEngine
