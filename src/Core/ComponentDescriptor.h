// ComponentDescriptor: what code that knows a component type only by its name or id (the object copy, the
// required-component checks, the level and archetype readers, the editor's add and remove actions) needs of
// the type. Core keeps the table; the composition root (Game/ComponentDescriptors.cpp) describes every type
// of the component list, in list order, and installs the table at start-up.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace KestrinEngine {

class Component;
class GameObject;
struct ComponentDependency;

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
    // When the source holds the type: get-or-add on the target, then the type's own copy when it has one.
    void (*copy)(GameObject& target, const GameObject& source);
    // The head of the type's required-component list.
    const ComponentDependency* (*requirements)();
};

// Installs the table of the component list; the descriptors must live until the process ends.
void SetComponentDescriptors(std::span<const ComponentDescriptor> descriptors);

// The descriptors of the component list, in list order; empty before the table is installed.
std::span<const ComponentDescriptor> ComponentDescriptors();

// The descriptor of the type with exactly this name, or null.
const ComponentDescriptor* FindComponentDescriptor(std::string_view name);

} // namespace KestrinEngine
