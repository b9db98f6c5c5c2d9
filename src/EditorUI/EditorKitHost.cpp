// The kit manager's view of the editor.
#include "EditorUI/EditorKitHost.h"

#include "Core/GameObject.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorException.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorQuickWindow.h"
#include "Engine.h"
#include "Serialization/SerializationManager.h"

namespace KestrinEngine {

void EditorKitHost::ShowKit(Kit* kit)
{
    if (EditorQuickWindow* quick = editor_->quickWindow_.get()) {
        quick->SetCurrentKit(kit);
        quick->Refresh();
    }
}

void EditorKitHost::ShowKitNextFrame(Kit* kit)
{
    if (EditorQuickWindow* quick = editor_->quickWindow_.get()) {
        quick->ShowAtNextFrame(kit);
    }
}

void EditorKitHost::ArchetypeListChanged()
{
    if (EditorPropertiesWindow* properties = editor_->propertiesWindow_.get()) {
        properties->rebuildArchetypes_ = true;
    }
}

void EditorKitHost::RegisterArchetype(GameObject* object)
{
    if (object == nullptr) {
        throw EditorException("Null Access", "AddObjectToArchetypeList", "aObject was nullptr");
    }
    ArchetypeTable& archetypes = editor_->GetEngine()->Archetypes();
    // The emptied entry of a deleted archetype gives its name free again.
    const auto found = archetypes.find(object->GetName());
    if (found == archetypes.end() || found->second == nullptr) {
        auto copy = std::make_unique<GameObject>(object->GetName());
        copy->CopyFrom(*object);
        const std::string name = copy->GetName();
        archetypes[name] = copy.release();
    }
    editor_->RefreshQuickWindow();
}

void EditorKitHost::MarkDirty(const std::string& category)
{
    if (SerializationManager* serializers = editor_->GetSerializationManager()) {
        serializers->MarkDirty(category);
    }
}

void EditorKitHost::PushMessage(unsigned colour, const std::string& text)
{
    editor_->PushMessage(static_cast<int>(colour), text);
}

} // namespace KestrinEngine
