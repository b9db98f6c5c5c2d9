// The value rows of an expanded component section in the object editor. For one component type C and one
// value kind, AddVariable<Kind>ToPropertiesWindowList<C> walks C's member registry of that kind and appends,
// per member, a label with the member's registered name and a value widget showing the member's current
// value: a one-slot number box, a box of two to four number slots, a check box, a text box, an "Import Art"
// button (a Sprite's file names) or a sound-cue chooser. The value widget is routed to its own member
// (EditorUI::EditComponentMember), so what the user types, ticks or picks there reaches that member and
// marks the level dirty. The builders only make rows; the section toggle (ComponentVariableRows.h) lays
// the list out and hands it to the properties window, which owns the widgets.
#pragma once

#include "Core/GameObject.h"
#include "Core/MemberRegistry.h"
#include "EditorUI/MemberEditing/TextMemberStores.h"
#include "EditorUI/Properties/AssetsTab.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorCheckBox.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorContext.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Game/ComponentList.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KestrinEngine {

class SoundCue;

// The layout of one row in a properties window `width` pixels wide: row r spans y 25r to 25r + 25; the
// label stands at x 10, a quarter of the width wide, the value widget to its right. Every division
// truncates toward zero, on the whole width.
struct VariableRowLayout {
    int width;

    int Quarter() const { return width / 4; }
    int Fifth() const { return width / 5; }
    static int Y(int row) { return row * EditorUI::RowHeight; }
    // Number and vector boxes.
    int NumberX() const { return Quarter() + 20; }
    int NumberWidth() const { return Quarter() * 3 - 20; }
    // Check boxes, "Import Art" buttons and sound-cue choosers start where the label ends, plus 10.
    int BesideLabelX() const { return Quarter() + 10; }
    // Text boxes and "Import Art" buttons.
    int TextX() const { return Fifth() + 10; }
    int TextWidth() const { return Fifth() * 4; }
    int ChooserWidth() const { return Quarter() * 3; }
    // A sprite's texture row: the "Import Art" button, then the file's name beside it.
    int ImportArtWidth() const { return Quarter(); }
    int FileNameX() const { return BesideLabelX() + ImportArtWidth() + 10; }
    int FileNameWidth() const { return TextWidth() - ImportArtWidth() - 10; }
};

// The rows of the component type named "Transform" show its numbers in degrees and carry the row marker by
// which the game view's tools refresh them while dragging; the string rows of "Sprite" show their file names
// as labels, the texture's beside an "Import Art" button. Both are decided by the type's name, as the
// component list spells it.
template <typename C>
inline constexpr bool isTransformRows = std::string_view(ComponentTypeName<C>::value) == "Transform";
template <typename C>
inline constexpr bool isSpriteRows = std::string_view(ComponentTypeName<C>::value) == "Sprite";

namespace VariableRows {

// The label of a row: the member's name in white, at x 10, a quarter of the width wide.
EditorUI* MakeLabel(EditorContext& context, const VariableRowLayout& layout, const std::string& typeName,
                    const std::string& memberName, int row);

using KestrinEngine::TransformDegrees;

// The texture row of a sprite: the label `fileName` made for the member, which shows the texture's file
// beside the "Import Art" button (the row's value widget); both appended, `row` advanced by one.
void AddImportArtButton(EditorContext& context, const VariableRowLayout& layout, const std::string& typeName,
                        std::unique_ptr<EditorUI> fileName, int& row, WidgetList& out);

// Selects the cue of `cues` named like `member` ("None" for a null member, or when no listed cue has its
// name; the last of several of that name) in a sound-cue row's chooser. A null entry of the list, met while
// the member holds a cue, is the editor error "Null Access" of AddVariableSoundCueToPropertiesWindowList:
// its report is written and shown in red, the entry is passed over, and the row is still built.
void SelectMemberCue(EditorContext& context, EditorChooserButton& chooser, const SoundCue* member,
                     const std::vector<SoundCue*>& cues);

// The value widget of one row of kind Kind, showing `value`, placed on `row`.
template <typename C, VariableKind Kind>
std::unique_ptr<EditorUI> MakeValueWidget(EditorContext& context, const VariableRowLayout& layout,
                                          const KindType<Kind>& value, int row)
{
    SDL_Renderer* renderer = context.windows.Properties()->GetRenderer();
    const int y = VariableRowLayout::Y(row);
    if constexpr (Kind == VariableKind::SoundCue) {
        auto chooser = std::make_unique<EditorChooserButton>(renderer, context, true, true);
        chooser->SetPosition(layout.BesideLabelX(), y);
        chooser->SetSize(layout.ChooserWidth(), EditorUI::RowHeight);
        // The chooser is not yet a member row while it shows the member's cue: showing writes nothing.
        SelectMemberCue(context, *chooser, value, context.windows.Properties()->soundCues_);
        chooser->soundCueMember_ = true;
        return chooser;
    } else if constexpr (Kind == VariableKind::Bool) {
        auto box = std::make_unique<EditorCheckBox>(renderer, context, EditorCheckBox::Cross);
        box->SetPosition(layout.BesideLabelX(), y);
        box->SetSize(EditorUI::RowHeight, EditorUI::RowHeight);
        box->ticked_ = value;
        return box;
    } else if constexpr (Kind == VariableKind::String) {
        if constexpr (isSpriteRows<C>) {
            // A sprite's file names are not typed (each keystroke would load a file of a partial name): the row
            // shows the name, and the texture's row gets the "Import Art" button (AddSpriteFileRow).
            return context.widgets.CreateText(renderer, value, layout.TextX(), y, layout.TextWidth(),
                                              EditorUI::RowHeight, EditorColours::White);
        } else {
            auto box = std::make_unique<EditorTextInput>(renderer, context, 1);
            box->SetPosition(layout.TextX(), y);
            box->SetSize(layout.TextWidth(), EditorUI::RowHeight);
            box->template SetValue<std::string>(value, 0);
            box->SetRejects(false, false);
            return box;
        }
    } else if constexpr (isVectorKind<Kind>) {
        constexpr int slots = vectorSlotCount<Kind>;
        auto box = std::make_unique<EditorTextInput>(renderer, context, slots);
        box->SetPosition(layout.NumberX(), y);
        box->SetSize(layout.NumberWidth(), EditorUI::RowHeight);
        // A Transform has no four-component member; its scale and translation rows follow the tools.
        if constexpr (isTransformRows<C> && Kind != VariableKind::Vec4)
            box->rowMarker_ = EditorUI::TransformRowMarker;
        for (int slot = 0; slot < slots; ++slot)
            box->template SetValue<float>(value[slot], slot);
        return box;
    } else {
        auto box = std::make_unique<EditorTextInput>(renderer, context, 1);
        box->SetPosition(layout.NumberX(), y);
        box->SetSize(layout.NumberWidth(), EditorUI::RowHeight);
        if constexpr (isTransformRows<C>) {
            box->rowMarker_ = EditorUI::TransformRowMarker;
            box->template SetValue<float>(TransformDegrees(value), 0);
        } else {
            box->template SetValue<KindType<Kind>>(value, 0);
        }
        // Shown first, filtered after: the box shows the whole number (an exponent included) and then takes
        // only numerals, '-' and '.'.
        box->SetRejects(true, true);
        return box;
    }
}

} // namespace VariableRows

// The rows of C's members of kind Kind on the object's C component, from `row` on: two widgets per member
// (label, value widget), appended to `out` in registry order, `row` advanced by one per member. The
// properties window owns the widgets. An object without a C component gets no rows.
template <typename C, VariableKind Kind>
void AddVariableRowsToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    EditorPropertiesWindow& window = *context.windows.Properties();
    const VariableRowLayout layout{window.Width()};
    const C* component = object ? object->template GetComponent<C>() : nullptr;
    if (!component)
        return;
    const std::string typeName = GetComponentTypeName<C>();
    for (const auto* node = SerializedMemberList<C, Kind>::head; node; node = node->next) {
        const KindType<Kind> value = node->In(*component);
        out.push_back(VariableRows::MakeLabel(context, layout, typeName, node->name, row));
        std::unique_ptr<EditorUI> widget = VariableRows::MakeValueWidget<C, Kind>(context, layout, value, row);
        if constexpr (isSpriteRows<C> && Kind == VariableKind::String) {
            if (node->name == spriteTextureMember) {
                VariableRows::AddImportArtButton(context, layout, typeName, std::move(widget), row, out);
                continue;
            }
        }
        widget->EditComponentMember(typeName, node->name);
        widget->row_ = row;
        widget->takesRow_ = true;
        out.push_back(window.Adopt(std::move(widget)));
        ++row;
    }
}

// The builders by kind, as the section toggle runs them.
template <typename C>
void AddVariableSoundCueToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::SoundCue>(context, object, row, out);
}
template <typename C>
void AddVariableIntToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Int>(context, object, row, out);
}
template <typename C>
void AddVariableFloatToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Float>(context, object, row, out);
}
template <typename C>
void AddVariableDoubleToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Double>(context, object, row, out);
}
template <typename C>
void AddVariableBoolToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Bool>(context, object, row, out);
}
template <typename C>
void AddVariableLongToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Long>(context, object, row, out);
}
template <typename C>
void AddVariableShortToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Short>(context, object, row, out);
}
template <typename C>
void AddVariableUnsignedToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Unsigned>(context, object, row, out);
}
template <typename C>
void AddVariableStringToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::String>(context, object, row, out);
}
template <typename C>
void AddVariableVec2ToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Vec2>(context, object, row, out);
}
template <typename C>
void AddVariableVec3ToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Vec3>(context, object, row, out);
}
template <typename C>
void AddVariableVec4ToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    AddVariableRowsToPropertiesWindowList<C, VariableKind::Vec4>(context, object, row, out);
}

// Every row of C's section: the twelve builders in VariableKind order.
template <typename C>
void AddAllVariableRowsToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    ForEachVariableKind(
        [&]<VariableKind Kind>() { AddVariableRowsToPropertiesWindowList<C, Kind>(context, object, row, out); });
}

} // namespace KestrinEngine
