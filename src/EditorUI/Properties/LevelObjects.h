// Which selections the editor may delete, duplicate or strip of components. Only objects of the level being
// edited are the designer's to take apart: the engine's two cameras live in no space and the engine holds
// them, their camera components and their controllers for the whole run; an archetype's prototype opened
// for editing lives in no space either and is saved with the archetypes, not the level. Each check answers
// with the red line that refuses the action, or an empty text when the action may go on.
#pragma once

#include <string>
#include <string_view>

namespace KestrinEngine {

struct EditorContext;
class GameObject;

namespace LevelObjects {

// Why the object is not an object of the level ("it is the engine's camera, not an object of the level",
// "it is the prototype of the archetype Crate, ...", "it is not an object of the level"); empty for one.
std::string WhyNotInLevel(EditorContext& context, const GameObject& object);

// The line refusing `action` ("deleted", "duplicated") on the object, or empty.
std::string ActionRefusal(EditorContext& context, const GameObject& object, const std::string& action);

// The line refusing to remove the component of that type from the object: the engine's cameras keep their
// CameraComponent and CameraController. Empty when the component may go.
std::string ComponentRemovalRefusal(EditorContext& context, const GameObject& object, std::string_view typeName);

} // namespace LevelObjects
} // namespace KestrinEngine
