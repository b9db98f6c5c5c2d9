// What the editor may take apart: objects of the level only.
#include "EditorUI/LevelObjects.h"

#include "Core/GameObject.h"
#include "EditorUI/EditorEngine.h"
#include "Engine.h"
#include "Game/ComponentList.h"

namespace KestrinEngine::LevelObjects {

namespace {

// Answers whether the editor may act on an object, with an empty string for yes and the reason for
// no. WhyNotInLevel finds the reason, ActionRefusal turns it into an error line, and
// ComponentRemovalRefusal protects two component types on the engine's two cameras. Objects are
// compared by address, not by name.
bool IsEngineCamera(EditorEngine& editor, const GameObject& object)
{
    Engine& engine = *editor.GetEngine();
    return &object == engine.GetCamera() || &object == engine.GetUICamera();
}

} // namespace

std::string WhyNotInLevel(EditorEngine& editor, const GameObject& object)
{
    if (IsEngineCamera(editor, object))
        return "it is the engine's camera, not an object of the level";
    // Only the prototype itself matches here; an object that merely shares its name passes.
    for (const auto& [name, prototype] : editor.GetEngine()->Archetypes())
        if (prototype == &object)
            return "it is the prototype of the archetype " + name + ", not an object of the level";
    if (object.GetSpace() == nullptr)
        return "it is not an object of the level";
    return std::string();
}

std::string ActionRefusal(EditorEngine& editor, const GameObject& object, const std::string& action)
{
    const std::string why = WhyNotInLevel(editor, object);
    if (why.empty())
        return why;
    // The action is a past participle: "deleted" for an object Tree without a space gives "Error:
    // Tree cannot be deleted: it is not an object of the level".
    return "Error: " + object.GetName() + " cannot be " + action + ": " + why;
}

std::string ComponentRemovalRefusal(EditorEngine& editor, const GameObject& object, std::string_view typeName)
{
    if (!IsEngineCamera(editor, object))
        return std::string();
    if (typeName != ComponentTypeName<CameraComponent>::value && typeName != ComponentTypeName<CameraController>::value)
        return std::string();
    return "Error: " + std::string(typeName) + " cannot be removed from " + object.GetName() +
           ": the engine draws and moves its camera with it";
}

} // namespace KestrinEngine::LevelObjects
