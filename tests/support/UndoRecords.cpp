// UndoRecords.
#include "support/UndoRecords.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/DriverEditingHost.h"
#include "EditorUI/Editing/EditorUndoRedoEdit.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/EditorEngine.h"

#include <memory>

namespace KestrinTest {

using namespace KestrinEngine;

void RecordMove(DriverContext& context, GameObject& object)
{
    context.selection.Set(&object);
    auto edit = std::make_unique<EditorUndoRedoEdit>(*context.editingHost);
    edit->SetAction();
    // The change must stay between the two Take calls, which give the edit the object before and
    // after it: an x of 2 is 2 at the first and 7 at the second.
    edit->TakeBefore(object);
    object.GetComponent<Transform>()->translation_.x += 5;
    edit->TakeAfter(object);
    // The edit is handed over here and must not be used afterwards.
    context.undoRedo->Push(std::move(edit), EditorUndoRedoStack::EditKind);
}

} // namespace KestrinTest
