// The value rows of an expanded component section in the object editor. For one component type C and one
// value kind, AddVariable<Kind>ToPropertiesWindowList<C> walks C's member entries of that kind (the member
// table, Core/MemberTable.h) and appends, per member, a label with the member's registered name and a value
// widget showing the member's current value: a one-slot number box, a box of two to four number slots, a
// check box, a text box, an "Import Art" button (a Sprite's file names) or a sound-cue chooser. The value
// widget holds its member's entry (EditorUI::EditComponentMember), so what the user types, ticks or picks
// there reaches that member and marks the level dirty. The builders only make rows; the section toggle
// (ComponentVariableRows.h) lays the list out and hands it to the properties window, which owns the widgets.
#pragma once

#include "Core/GameObject.h"
#include "Core/MemberTable.h"
#include "EditorUI/MemberEditing/TextMemberStores.h"
#include "EditorUI/Widgets/EditorContext.h"
#include "EditorUI/Widgets/EditorUI.h"
#include "EditorUI/Widgets/EditorWindow.h"
#include "Game/ComponentList.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace KestrinEngine {

class EditorChooserButton;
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

// The rows of the component type named "Transform" carry the row marker by which the game view's tools
// refresh them while dragging; the string rows of "Sprite" show their file names as labels, the texture's
// beside an "Import Art" button. Both are decided by the type's name, as the component list spells it. A
// member whose entry is shown in degrees (a Transform's rotation) shows its radians in degrees.
inline constexpr std::string_view transformRowsType = "Transform";
inline constexpr std::string_view spriteRowsType = "Sprite";

namespace VariableRows {

using KestrinEngine::TransformDegrees;

// The texture row of a sprite: the label `fileName` made for the member, which shows the texture's file
// beside the "Import Art" button (the row's value widget); both appended, `row` advanced by one.
void AddImportArtButton(EditorContext& context, const VariableRowLayout& layout, const std::string& typeName,
                        std::unique_ptr<EditorUI> fileName, int& row, WidgetList& out);

// Selects the cue of `cues` named like `member` ("None" for a null member, or when no listed cue has its
// name; the last of several of that name) in a sound-cue row's chooser. A null entry of the list, met while
// the member holds a cue, is the editor error "Null Access" of AddVariableSoundCueToPropertiesWindowList:
// its report is written and shown in red, the entry is passed over, and the row is still built.
void SelectMemberCue(EditorContext& context, EditorChooserButton& chooser, const SoundCueView* member,
                     const std::vector<SoundCue*>& cues);

// The rows of the type's members of kind `kind` on the object's component of that type, from `row` on: two
// widgets per member (label, value widget), appended to `out` in table order, `row` advanced by one per
// member. Each value widget holds its member's entry and writes through it. The properties window owns the
// widgets. An object without a component of the type gets no rows.
void AddRows(EditorContext& context, const GameObject* object, const ComponentMembers& type, VariableKind kind, int& row,
             WidgetList& out);

} // namespace VariableRows

// The rows of C's members of kind Kind (VariableRows::AddRows).
template <typename C, VariableKind Kind>
void AddVariableRowsToPropertiesWindowList(EditorContext& context, GameObject* object, int& row, WidgetList& out)
{
    VariableRows::AddRows(context, object, MembersOf<C>(GetComponentTypeName<C>()), Kind, row, out);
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
