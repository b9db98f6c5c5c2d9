// Undoing and redoing the creation of an object.
#include "EditorUI/Editing/EditorUndoRedoCreate.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"

namespace KestrinEngine {

// Maps creation onto the shared snapshot steps: undoing takes the object away and redoing brings
// it back, the reverse of a deletion.
EditorUndoRedoCreate::EditorUndoRedoCreate(EditingHost& host) : EditorUndoRedoSnapshot(host)
{
}

void EditorUndoRedoCreate::SetAction()
{
    // The new object must already be selected here; without a selection no snapshot is kept, and
    // Undo and Redo then answer CannotAct.
    const GameObject* selected = host_.SelectedObject();
    if (!selected) {
        Complain("Current object was nullptr in delete Set Action!");
        return;
    }
    TakeSnapshot(*selected);
}

EditorUndoRedo::Outcome EditorUndoRedoCreate::Undo()
{
    return TakeAway("obj_ was nullptr while attempting to undo/redo delete");
}

EditorUndoRedo::Outcome EditorUndoRedoCreate::Redo()
{
    return BringBack("obj_ was nullptr while attempting to redo create!");
}

} // namespace KestrinEngine
