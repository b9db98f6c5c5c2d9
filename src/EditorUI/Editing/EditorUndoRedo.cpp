// The object of an undo record, and its complaints.
#include "EditorUI/Editing/EditorUndoRedo.h"

#include "Core/GameObject.h"
#include "EditorUI/Editing/EditingHost.h"
#include "Serialization/EditorLink.h"

namespace KestrinEngine {

// Gives the records their shared lookup of the object they name and their way of reporting failure
// through the host.
EditorUndoRedo::EditorUndoRedo(EditingHost& host) : host_(host)
{
}

EditorUndoRedo::~EditorUndoRedo() = default;

GameObject* EditorUndoRedo::FindObject() const
{
    if (objectId_ == NoObject)
        return nullptr;
    // Only direct children are searched, so an object nested under another is not found, and a
    // child already marked for destruction counts as gone.
    for (GameObject* child : host_.LevelSpace()->GetChildren())
        if (child->GetID() == objectId_ && !child->IsMarkedForDestruction())
            return child;
    return nullptr;
}

void EditorUndoRedo::Complain(const char* text)
{
    host_.PushMessage(EditorLink::Red, text);
}

} // namespace KestrinEngine
