// Finding, bringing back and removing the object of an undo record.
#include "EditorUI/Editing/EditorUndoRedo.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"
#include "EditorUI/Editing/EditorUndoRedoStack.h"
#include "EditorUI/Editing/ObjectSnapshot.h"
#include "Serialization/EditorLink.h"

namespace KestrinEngine {

EditorUndoRedo::EditorUndoRedo(EditingHost& host)
    : host_(host)
{
}

EditorUndoRedo::~EditorUndoRedo() = default;

GameObject* EditorUndoRedo::FindObject() const
{
    if (objectId_ == NoObject)
        return nullptr;
    for (GameObject* child : host_.LevelSpace()->GetChildren())
        if (child->GetID() == objectId_ && !child->IsMarkedForDestruction())
            return child;
    return nullptr;
}

GameObject* EditorUndoRedo::Recreate(const ObjectSnapshot& snapshot)
{
    GameObject* made = snapshot.Restore(*host_.LevelSpace(), host_.MinimalShader());
    host_.UndoStack().MoveObjectId(objectId_, made->GetID());
    objectId_ = made->GetID();
    host_.SelectObject(made);
    return made;
}

void EditorUndoRedo::Remove(GameObject& object)
{
    host_.SelectObject(nullptr);
    object.Delete();
}

void EditorUndoRedo::Complain(const char* text)
{
    host_.PushMessage(EditorLink::Red, text);
}

} // namespace KestrinEngine
