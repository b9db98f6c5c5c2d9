// UndoRecords.
#include "support/UndoRecords.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "EditorUI/Editing/DriverEditingHost.h"
#include "EditorUI/Editing/EditorUndoRedoEdit.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/EditorEngine.h"

#include <memory>

namespace KestrinTest {

using namespace KestrinEngine;

void RecordMove(EditorEngine& editor, GameObject& object)
{
    editor.selectedObject_ = &object;
    auto edit = std::make_unique<EditorUndoRedoEdit>(*editor.editingHost_);
    edit->SetAction();
    edit->TakeBefore(object);
    object.GetComponent<Transform>()->translation_.x += 5;
    edit->TakeAfter(object);
    editor.undoRedo_->Push(std::move(edit), EditorUndoRedoStack::EditKind);
}

} // namespace KestrinTest
