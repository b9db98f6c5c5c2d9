// The game-start pickers.
#include "EditorUI/Properties/GameStartPickers.h"

#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "Engine.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

namespace KestrinEngine {

// Both functions take the activated widget's text and compare it with the value held now, so an
// activation that changes nothing leaves the project unmarked. The title is written through a
// reference straight into the engine, so it changes at once. The start level is kept in the
// properties window and is only taken from that window's own list of spaces.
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
    EditorPropertiesWindow& properties = *PropertiesContext::Of(context).propertiesWindow;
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
