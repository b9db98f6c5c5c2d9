// ComponentDescriptor: what code that knows a component type only by its name (the level and archetype
// readers, the editor's add and remove actions) needs of the type. One descriptor per type of the component
// list, generated from "ComponentList.txt", in list order.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace KestrinEngine {

class Component;
class GameObject;

struct ComponentDescriptor {
    const char* name;
    int (*typeId)();
    // A new component of the type owned by the object, not stored in any slot.
    Component* (*make)(GameObject* owner);
    // Get-or-add on the object.
    Component* (*addTo)(GameObject& object);
    // The object's component of the type, or null.
    Component* (*getFrom)(const GameObject& object);
    bool (*hasDependencies)(const GameObject& object);
    std::string (*missingDependency)(const GameObject* object);
    bool (*isDependedOn)(const GameObject& object);
};

// The descriptors of the component list, in list order.
std::span<const ComponentDescriptor> ComponentDescriptors();

// The descriptor of the type with exactly this name, or null.
const ComponentDescriptor* FindComponentDescriptor(std::string_view name);

} // namespace KestrinEngine
