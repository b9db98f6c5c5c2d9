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
    std::string& title = editor->GetEngine()->SerializedGameTitle();
    const std::string typed = editor->GetActivatedText();
    if (title == typed)
        return;
    title = typed;
    editor->GetSerializationManager()->MarkDirty(SerializerNames::Project);
}

void StartLevelCall(EditorEngine* editor)
{
    EditorPropertiesWindow& properties = *editor->propertiesWindow_;
    const std::string chosen = editor->GetActivatedText();
    for (const std::string& space : properties.spaceNames_) {
        if (space == chosen) {
            if (properties.startLevel_ == space)
                return;
            properties.startLevel_ = space;
            editor->GetSerializationManager()->MarkDirty(SerializerNames::Project);
            return;
        }
    }
}

} // namespace KestrinEngine
