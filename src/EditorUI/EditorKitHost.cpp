// The kit manager's view of the editor.
#include "EditorUI/EditorKitHost.h"

#include "Core/GameObject.h"
#include "EditorUI/DriverContext.h"
#include "EditorUI/EditorQuickWindow.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorException.h"
#include "Engine.h"
#include "Serialization/SerializationManager.h"

namespace KestrinEngine {

// Passes the kit manager's requests on to the windows and services reached through the driver
// context. Requests to the quick bar or the properties window do nothing while that window's
// pointer is null. RegisterArchetype alone does work of its own, on the engine's archetype table.
void EditorKitHost::ShowKit(Kit* kit)
{
    if (EditorQuickWindow* quick = context_.quickWindow) {
        quick->SetCurrentKit(kit);
        quick->Refresh();
    }
}

void EditorKitHost::ShowKitNextFrame(Kit* kit)
{
    if (EditorQuickWindow* quick = context_.quickWindow) {
        quick->ShowAtNextFrame(kit);
    }
}

void EditorKitHost::ArchetypeListChanged()
{
    if (EditorPropertiesWindow* properties = context_.propertiesWindow) {
        // Only raises a flag; no widget is touched during the call.
        properties->rebuildArchetypes_ = true;
    }
}

void EditorKitHost::RegisterArchetype(GameObject* object)
{
    if (object == nullptr) {
        throw EditorException("Null Access", "AddObjectToArchetypeList", "aObject was nullptr");
    }
    ArchetypeTable& archetypes = context_.engine->Archetypes();
    // The emptied entry of a deleted archetype gives its name free again.
    const auto found = archetypes.find(object->GetName());
    if (found == archetypes.end() || found->second == nullptr) {
        // The unique_ptr holds the copy until it is complete, so an exception from CopyFrom leaks
        // nothing and leaves the table unchanged.
        auto copy = std::make_unique<GameObject>(object->GetName());
        copy->CopyFrom(*object);
        // Read back after CopyFrom, so the key matches the name the copy really carries.
        const std::string name = copy->GetName();
        archetypes[name] = copy.release();
    }
    // Runs even when the name was taken and nothing was stored.
    context_.driver.RefreshQuickWindow();
}

void EditorKitHost::MarkDirty(const std::string& category)
{
    context_.saves.MarkDirty(category);
}

void EditorKitHost::PushMessage(unsigned colour, const std::string& text)
{
    context_.messages.Push(static_cast<int>(colour), text);
}

} // namespace KestrinEngine
