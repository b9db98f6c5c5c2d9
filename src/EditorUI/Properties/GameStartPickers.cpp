// The game-start pickers.
#include "EditorUI/Properties/GameStartPickers.h"

#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "Engine.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

namespace KestrinEngine {

void GameTitleCall(EditorEngine* editor)
{
    editor->GetEngine()->SerializedGameTitle() = editor->GetActivatedText();
    editor->GetSerializationManager()->MarkDirty(SerializerNames::Project);
}

void StartLevelCall(EditorEngine* editor)
{
    EditorPropertiesWindow& properties = *editor->propertiesWindow_;
    const std::string chosen = editor->GetActivatedText();
    for (const std::string& space : properties.spaceNames_) {
        if (space == chosen) {
            properties.startLevel_ = space;
            editor->GetSerializationManager()->MarkDirty(SerializerNames::Project);
            return;
        }
    }
}

} // namespace KestrinEngine
