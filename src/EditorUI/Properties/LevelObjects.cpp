// What the editor may take apart: objects of the level only.
#include "EditorUI/Properties/LevelObjects.h"

#include "Core/GameObject.h"
#include "EditorUI/Widgets/EditorContext.h"
#include "Engine.h"
#include "Game/ComponentList.h"

namespace KestrinEngine::LevelObjects {

namespace {

// These checks decide whether an object may be taken apart, and they answer with text, where empty
// means yes. WhyNotInLevel finds the reason and ActionRefusal wraps it into an error line.
// ComponentRemovalRefusal asks only about the cameras, so a prototype may still lose components.
bool IsEngineCamera(EditorContext& context, const GameObject& object)
{
    Engine& engine = *context.engine;
    return &object == engine.GetCamera() || &object == engine.GetUICamera();
}

} // namespace

std::string WhyNotInLevel(EditorContext& context, const GameObject& object)
{
    if (IsEngineCamera(context, object))
        return "it is the engine's camera, not an object of the level";
    for (const auto& [name, prototype] : context.engine->Archetypes())
        if (prototype == &object)
            return "it is the prototype of the archetype " + name + ", not an object of the level";
    // This general test comes last: a camera or a prototype has no space either and would
    // otherwise get this vaguer reason.
    if (object.GetSpace() == nullptr)
        return "it is not an object of the level";
    return std::string();
}

std::string ActionRefusal(EditorContext& context, const GameObject& object, const std::string& action)
{
    const std::string why = WhyNotInLevel(context, object);
    // The reason is empty here, so returning it tells the caller to go on.
    if (why.empty())
        return why;
    return "Error: " + object.GetName() + " cannot be " + action + ": " + why;
}

std::string ComponentRemovalRefusal(EditorContext& context, const GameObject& object, std::string_view typeName)
{
    if (!IsEngineCamera(context, object))
        return std::string();
    if (typeName != ComponentTypeName<CameraComponent>::value && typeName != ComponentTypeName<CameraController>::value)
        return std::string();
    return "Error: " + std::string(typeName) + " cannot be removed from " + object.GetName() +
           ": the engine draws and moves its camera with it";
}

} // namespace KestrinEngine::LevelObjects
