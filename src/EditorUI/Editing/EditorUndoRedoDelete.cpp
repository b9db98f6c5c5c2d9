// Undoing and redoing the deletion of an object.
#include "EditorUI/Editing/EditorUndoRedoDelete.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"

namespace KestrinEngine {

namespace {
// Maps deletion onto the shared snapshot steps, undoing by restoring and redoing by deleting
// again, with one complaint for both.
const char* const NoSnapshot = "obj_ was nullptr while attempting to undo/redo delete";
}

EditorUndoRedoDelete::EditorUndoRedoDelete(EditingHost& host) : EditorUndoRedoSnapshot(host)
{
}

void EditorUndoRedoDelete::SetAction()
{
    const GameObject* selected = host_.SelectedObject();
    // Nothing is said here when there is no object to keep; the complaint comes when the record is
    // undone or redone.
    if (selected && selected->GetSpace())
        TakeSnapshot(*selected);
}

EditorUndoRedo::Outcome EditorUndoRedoDelete::Undo()
{
    return BringBack(NoSnapshot);
}

EditorUndoRedo::Outcome EditorUndoRedoDelete::Redo()
{
    return TakeAway(NoSnapshot);
}

} // namespace KestrinEngine
