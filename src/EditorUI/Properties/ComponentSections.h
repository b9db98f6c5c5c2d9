// The object editor's component sections: which component types an object may get (its required components
// are there) and may lose (nothing relies on it), the "Add Component" chooser and button, removing a
// component with its section's "Delete Component" button, and the functions a section's two buttons carry.
// Every per-type operation is one template over the component list; the work itself is done once, on the
// table of the list's types (ComponentSectionTypes).
#pragma once

#include "Core/GameObject.h"
#include "Core/MemberRegistry.h"
#include "Core/TypeId.h"
#include "EditorUI/Properties/ComponentVariableRows.h"
#include "EditorUI/Widgets/EditorUI.h"
#include "EditorUI/Widgets/EditorWindow.h"
#include "Game/ComponentList.h"

#include <span>
#include <string>
#include <string_view>

namespace KestrinEngine {

class Component;
class EditorChooserButton;
struct EditorContext;
class EditorPropertiesWindow;

namespace Graphics {
class Shader;
}

// The requirement `node` names C exactly and the object holds a C.
template <typename C>
bool DependencyMetBy(const ComponentDependency& node, const GameObject& object)
{
    return object.GetComponent<C>() != nullptr && node.name == ComponentTypeName<C>::value;
}

// Every component C requires is met by some type of the component list on the object; true for a type that
// requires nothing.
template <typename C>
bool HasDependencies(const GameObject& object)
{
    for (const ComponentDependency* node = ComponentDependencyList<C>::head; node; node = node->next)
        if (!AnyType(ComponentTypes{}, [&]<typename T>() { return DependencyMetBy<T>(*node, object); }))
            return false;
    return true;
}

// What the object editor needs of one type of the component list, for code that has the type's name only (a
// chooser's text, a widget's group).
struct ComponentSectionType {
    const char* name;
    int (*typeId)();
    // The functions of the section's header (opens or closes its rows) and of its "Delete Component".
    ActivateFunction toggle;
    ActivateFunction remove;
    bool (*present)(const GameObject& object);
    bool (*hasDependencies)(const GameObject& object);
    std::string (*missingDependency)(const GameObject* object);
    // Get-or-add on the object, then Awake to the object; a sprite draws with `minimal` (when there is one).
    void (*add)(GameObject& object, Graphics::Shader* minimal);
};

// The types of the component list, in list order.
std::span<const ComponentSectionType> ComponentSectionTypes();
// The type of exactly that name, or null.
const ComponentSectionType* FindComponentSectionType(std::string_view name);

// The red line that refuses to remove the type of that name from the object, or "" when it may go. An
// object keeps its Transform, and keeps a component that another of its components requires or that the
// constructor of another made for itself (a SettingsButton's Sprite, a WindRegion's SoundEmitter).
std::string RemovalRefusal(const GameObject& object, std::string_view typeName);

// A component section's two buttons on `row`, for the window's list: the header (the type's name, the
// section's toggle) and its "Delete Component", both grouped under the type's name.
WidgetList NewComponentSection(EditorPropertiesWindow& window, const ComponentSectionType& type, int row, int width);

// The order of the "Add Component" chooser's options.
enum class ChooserOrder {
    ListOrder,
    ByteOrder,
};
// An "Add Component" chooser on `row`, owned by the window: the types the object lacks, white when their
// required components are there and grey when not.
EditorChooserButton* NewAddComponentChooser(EditorPropertiesWindow& window, const GameObject& object, int row,
                                            int width, ChooserOrder order);
// The chooser for the editor's selection on `row`, its types in list order (the caller puts it in the list).
// Null without a selection.
EditorChooserButton* BuildAddComponentChooser(EditorContext& context, int& row, int width);

// "Add Component": adds the type the chooser beside it names to the selection, when the selection has every
// component the type requires (else a red line names the first missing one and nothing changes), gives it a
// section after the others and a fresh chooser, and marks the level changed. Does nothing without a
// selection or without the chooser.
void AddComponentCall(EditorContext& context);

// Removes the selection's component of that type and its rows from the object editor, unless RemovalRefusal
// or LevelObjects::ComponentRemovalRefusal (the engine's cameras) refuses (a red line, nothing changes);
// marks the level changed.
void RemoveComponentFromPropertiesWindow(EditorContext& context, const char* typeName, int typeId);
template <typename C>
void RemoveComponentFromPropertiesWindow(EditorContext& context)
{
    RemoveComponentFromPropertiesWindow(context, ComponentTypeName<C>::value, TypeId<C>::id);
}

// The two buttons of C's section.
enum class SectionButton {
    Header,
    DeleteComponent,
};
template <typename C, SectionButton Button>
void ComponentSectionCallback(EditorContext& context)
{
    if constexpr (Button == SectionButton::Header)
        ToggleComponentVariables<C>(context);
    else
        RemoveComponentFromPropertiesWindow<C>(context);
}

} // namespace KestrinEngine
