// The save categories: marks and the category of an object.
#include "EditorUI/Widgets/EditorSaveMarks.h"

#include "Engine.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

namespace KestrinEngine {

void EditorSaveMarks::MarkDirty(const std::string& category) const
{
    if (serializers_ != nullptr)
        serializers_->MarkDirty(category);
}

void EditorSaveMarks::MarkLevelDirty() const
{
    MarkDirty(SerializerNames::Level);
}

// Without a registry the answer is false, matching MarkDirty, which then drops the mark.
bool EditorSaveMarks::IsDirty(const std::string& category) const
{
    return serializers_ != nullptr && serializers_->IsDirty(category);
}

// Prototypes are recognised by address, not by name or content, so an object that merely equals a
// prototype belongs to the level. A null object or a missing engine also gives the level category.
const char* EditorSaveMarks::CategoryOf(const GameObject* object) const
{
    if (object != nullptr && engine_ != nullptr)
        for (const auto& [name, prototype] : engine_->Archetypes())
            if (prototype == object)
                return SerializerNames::Archetypes;
    return SerializerNames::Level;
}

} // namespace KestrinEngine
