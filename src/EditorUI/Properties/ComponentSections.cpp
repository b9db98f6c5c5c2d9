// The object editor's component sections: the table of the component list's types, adding and removing.
#include "EditorUI/Properties/ComponentSections.h"

#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/LevelObjects.h"
#include "EditorUI/Properties/ObjectEditor.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorException.h"
#include "Engine.h"
#include "Game/ComponentIncludes.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"

#include <algorithm>
#include <array>
#include <type_traits>

namespace KestrinEngine {

namespace {

// Instantiated once per component type and stored as the table's add step, so AddComponentCall can
// add a type it knows only by name. The shader matters for Sprite alone: the constexpr test leaves
// that code out for the other types, and a null shader leaves the new sprite as its constructor
// made it.
template <typename C>
void AddToObject(GameObject& object, Graphics::Shader* minimal)
{
    C* component = object.AddComponent<C>();
    object.SendAwake();
    if constexpr (std::is_same_v<C, Sprite>) {
        if (minimal != nullptr)
            component->SetShaderResource(minimal);
    }
}

template <typename C>
constexpr ComponentSectionType SectionTypeOf()
{
    // The captureless lambdas and instantiated functions give each type the same set of plain
    // entry points. The id is read when the lambda is called, not when the constexpr table is
    // built.
    return {ComponentTypeName<C>::value,
            [] { return TypeId<C>::id; },
            &ComponentSectionCallback<C, SectionButton::Header>,
            &ComponentSectionCallback<C, SectionButton::DeleteComponent>,
            [](const GameObject& object) { return object.GetComponent<C>() != nullptr; },
            &HasDependencies<C>,
            &GetMissingDependency<C>,
            &AddToObject<C>};
}

// Deduces the types from the type list passed in and expands SectionTypeOf once for each, so the
// table gets its length and order from that list.
template <typename... Types>
constexpr std::array<ComponentSectionType, sizeof...(Types)> SectionTypesOf(TypeList<Types...>)
{
    return {SectionTypeOf<Types>()...};
}

constexpr auto sectionTypes = SectionTypesOf(ComponentTypes{});

// Components that a constructor adds to its own object and then relies on: the first is made by the second.
struct ConstructorCompanion {
    const char* companion;
    const char* maker;
};
// Example: while an object has a SettingsButton, RemovalRefusal keeps its Sprite; once the
// SettingsButton is gone, this pair no longer holds the Sprite back.
constexpr ConstructorCompanion constructorCompanions[] = {
    {ComponentTypeName<Sprite>::value, ComponentTypeName<SettingsButton>::value},
    {ComponentTypeName<SoundEmitter>::value, ComponentTypeName<WindRegion>::value},
};

// A name that is not in the table counts as not present.
bool HasComponentNamed(const GameObject& object, std::string_view name)
{
    const ComponentSectionType* type = FindComponentSectionType(name);
    return type != nullptr && type->present(object);
}

// The chooser of that name in the list, or null (also when the widget of that name is no chooser).
EditorChooserButton* FindChooserNamed(const WidgetList& list, const std::string& name)
{
    EditorUI* widget = FindWidgetNamed(list, name);
    // The kind is tested before the cast because names alone do not tell widget classes apart.
    return widget != nullptr && widget->Type() == EditorUI::ChooserButtonKind
               ? static_cast<EditorChooserButton*>(widget)
               : nullptr;
}

// Puts the chooser after the "Add Component" button (the end of the list without one), lays the list out,
// makes the chooser's row the window's row count and hands the list, scrolled as the window is, over.
void ShowWithChooser(EditorPropertiesWindow& window, WidgetList& rows, EditorChooserButton* chooser)
{
    // The index equals the list's size when no widget has the name. The chooser must not be null,
    // since its row is read below; both callers return early when nothing is selected.
    const std::size_t button = IndexOfWidgetNamed(rows, ObjectEditorNames::AddComponentButton);
    rows.insert(button == rows.size() ? rows.end() : rows.begin() + static_cast<std::ptrdiff_t>(button) + 1, chooser);
    // Has to come before the row is read: the callers build the chooser, and a new section, with
    // row 0 and leave the real places to this layout.
    LayOutObjectEditor(rows);
    window.rowCount_ = chooser->row_;
    window.ScrollUI(rows);
    window.SetPropertiesList(rows);
}

// The selected object gained or lost a component: its level, or its archetype, is to be saved.
void MarkSelectionEdited(EditorContext& context)
{
    context.saves.MarkEdited(context.selection.Get());
}

} // namespace

std::span<const ComponentSectionType> ComponentSectionTypes()
{
    return sectionTypes;
}

// Compares the text of the names, one entry after another. The result points into the constant
// table, so it stays valid and is not to be freed; an unknown name gives null.
const ComponentSectionType* FindComponentSectionType(std::string_view name)
{
    for (const ComponentSectionType& type : sectionTypes)
        if (name == type.name)
            return &type;
    return nullptr;
}

// An empty string means the component may go. The first rule that applies supplies the text, so a
// Transform that something depends on gets the dependency message.
std::string RemovalRefusal(const GameObject& object, std::string_view typeName)
{
    if (object.IsDependedOn(typeName))
        return "Component is depended on by other component";
    if (typeName == ComponentTypeName<Transform>::value)
        return "Error: An object always keeps its Transform";
    for (const ConstructorCompanion& pair : constructorCompanions)
        if (typeName == pair.companion && HasComponentNamed(object, pair.maker))
            return "Component is depended on by other component";
    return std::string();
}

WidgetList NewComponentSection(EditorPropertiesWindow& window, const ComponentSectionType& type, int row, int width)
{
    EditorContext& context = window.context_;
    SDL_Renderer* renderer = window.GetRenderer();
    // Divides before multiplying, as the other button does, so the two meet without a gap: a width
    // of 503 gives a header of 300 and a delete button of 200 starting at 300, with 3 pixels left
    // over.
    const int headerWidth = (width / 5) * 3;
    EditorButton* header =
        window.Adopt(context.widgets.CreateButton(renderer, 0, EditorUI::RowHeight * row, headerWidth,
                                                  EditorUI::RowHeight, type.toggle, false, false, type.name));
    header->sectionHeader_ = true;
    // The group ties both buttons to the type: RemoveComponentFromPropertiesWindow drops the
    // widgets of that group, and AddComponentCall looks for a header with it before it inserts a
    // section.
    header->group_ = type.name;
    header->row_ = row;
    EditorButton* remove =
        window.Adopt(context.widgets.CreateButton(renderer, headerWidth, EditorUI::RowHeight * row, (width / 5) * 2,
                                                  EditorUI::RowHeight, type.remove, false, false, "Delete Component"));
    remove->group_ = type.name;
    remove->row_ = row;
    remove->takesRow_ = true;
    return {header, remove};
}

EditorChooserButton* NewAddComponentChooser(EditorPropertiesWindow& window, const GameObject& object, int row,
                                            int width, ChooserOrder order)
{
    auto chooser = std::make_unique<EditorChooserButton>(window.GetRenderer(), window.context_, false, true);
    chooser->takesRow_ = true;
    chooser->SetPosition(width / 4, EditorUI::RowHeight * row);
    chooser->SetSize(3 * (width / 4), EditorUI::RowHeight);
    chooser->row_ = row;
    chooser->SetName(ObjectEditorNames::AddComponentChooser);
    // Collects pointers to table entries, so sorting below rearranges only this list and the
    // shared table keeps its order.
    std::vector<const ComponentSectionType*> missing;
    for (const ComponentSectionType& type : sectionTypes)
        if (!type.present(object))
            missing.push_back(&type);
    if (order == ChooserOrder::ByteOrder)
        std::sort(missing.begin(), missing.end(), [](const ComponentSectionType* a, const ComponentSectionType* b) {
            // Wrapped in string views to compare the characters; comparing the bare pointers would
            // order addresses. Capitals sort before small letters, so "Zoo" comes before "apple".
            return std::string_view(a->name) < std::string_view(b->name);
        });
    // Grey marks a type whose dependencies the object lacks. It is still listed, and
    // AddComponentCall checks again before adding.
    for (const ComponentSectionType* type : missing)
        chooser->AddOption(type->name, type->hasDependencies(object) ? EditorColours::White : EditorColours::Grey);
    return window.Adopt(std::move(chooser));
}

// Gives null when nothing is selected. The row is only read, so the caller's counter keeps its
// value.
EditorChooserButton* BuildAddComponentChooser(EditorContext& context, int& row, int width)
{
    if (context.selection.Get() == nullptr)
        return nullptr;
    return NewAddComponentChooser(*PropertiesContext::Of(context).propertiesWindow, *context.selection.Get(), row,
                                  width, ChooserOrder::ListOrder);
}

void AddComponentCall(EditorContext& context)
{
    GameObject* object = context.selection.Get();
    if (object == nullptr)
        return;
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    // Built on what the window shows next, so that the actions of one frame build on each other.
    WidgetList rows = NextPropertiesList(window);
    EditorChooserButton* chooser = FindChooserNamed(rows, ObjectEditorNames::AddComponentChooser);
    if (chooser == nullptr)
        return;
    // Text that names no component type gives null: nothing is added, but the chooser is still
    // rebuilt below.
    const ComponentSectionType* added = FindComponentSectionType(chooser->GetSelectedText());
    if (added != nullptr) {
        // Checked before the object or the list is touched, so a refusal leaves both as they were.
        if (!added->hasDependencies(*object)) {
            context.messages.Push(EditorColours::Red, "Object missing dependency: " + added->missingDependency(object));
            return;
        }
        added->add(*object, context.engine != nullptr ? context.engine->MinimalShader() : nullptr);
    }
    const int width = window.Width();
    // The old chooser leaves the list here; its replacement is built after the component was added
    // and so no longer offers that type.
    rows.erase(std::find(rows.begin(), rows.end(), chooser));
    // A chooser made before the object got the type by other means still offers it: the component is there
    // already, and so may be its section.
    const bool hasSection = added != nullptr && std::any_of(rows.begin(), rows.end(), [&](const EditorUI* widget) {
                                return widget->sectionHeader_ && widget->group_ == added->name;
                            });
    if (added != nullptr && !hasSection) {
        // After every section, script section and open row: where the add rows begin.
        std::size_t at = IndexOfWidgetNamed(rows, ObjectEditorNames::AddLuaButton);
        // Without the Lua button the section goes before the "Add Component" button, and without
        // either at the end.
        if (at == rows.size())
            at = IndexOfWidgetNamed(rows, ObjectEditorNames::AddComponentButton);
        const WidgetList section = NewComponentSection(window, *added, 0, width);
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), section.begin(), section.end());
    }
    int row = 0;
    ShowWithChooser(window, rows, BuildAddComponentChooser(context, row, width));
    MarkSelectionEdited(context);
}

// The name and the id must belong to the same type: the name decides refusals and which widgets
// go, the id which component is removed.
void RemoveComponentFromPropertiesWindow(EditorContext& context, const char* typeName, int typeId)
{
    GameObject* object = context.selection.Get();
    if (object == nullptr)
        return;
    // The level's own objection is asked for first, and its text wins over the general rules.
    std::string refusal = LevelObjects::ComponentRemovalRefusal(context, *object, typeName);
    if (refusal.empty())
        refusal = RemovalRefusal(*object, typeName);
    if (!refusal.empty()) {
        context.messages.Push(EditorColours::Red, refusal);
        return;
    }
    MarkSelectionEdited(context);
    // The component may already be gone while its section is still shown; the section is then
    // dropped all the same.
    if (object->GetComponentById(typeId) != nullptr)
        object->RemoveComponentById(typeId);
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    WidgetList rows;
    bool chooserDropped = false;
    for (EditorUI* widget : NextPropertiesList(window)) {
        if (widget == nullptr)
            throw EditorException("Null Access", "RemoveComponentFromPropertiesWindow", "UI was nullptr");
        if (widget->group_ == typeName)
            continue;
        // Only the first chooser of that name is left out; ShowWithChooser puts in a new one,
        // which offers the removed type again.
        if (!chooserDropped && widget->GetName() == ObjectEditorNames::AddComponentChooser) {
            chooserDropped = true;
            continue;
        }
        rows.push_back(widget);
    }
    int row = 0;
    ShowWithChooser(window, rows, BuildAddComponentChooser(context, row, window.Width()));
}

} // namespace KestrinEngine
