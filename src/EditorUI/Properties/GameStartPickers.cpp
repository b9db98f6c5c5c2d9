// The game-start pickers.
#include "EditorUI/Properties/GameStartPickers.h"

#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorContext.h"
#include "Engine.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

namespace KestrinEngine {

void GameTitleCall(EditorContext& context)
{
    std::string& title = context.engine->SerializedGameTitle();
    const std::string typed = context.activation.GetText();
    if (title == typed)
        return;
    title = typed;
    context.saves.MarkDirty(SerializerNames::Project);
}

void StartLevelCall(EditorContext& context)
{
    EditorPropertiesWindow& properties = *context.windows.Properties();
    const std::string chosen = context.activation.GetText();
    for (const std::string& space : properties.spaceNames_) {
        if (space == chosen) {
            if (properties.startLevel_ == space)
                return;
            properties.startLevel_ = space;
            context.saves.MarkDirty(SerializerNames::Project);
            return;
        }
    }
}

} // namespace KestrinEngine
