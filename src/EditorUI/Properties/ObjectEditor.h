// The object editor's list (tab 0 of the properties window) as the code that changes it sees it: the names
// of its fixed widgets, the lookup of a widget by name, the rule that lays the list out row by row, and the
// chooser of the component scripts an object can still get. The list itself is built by
// EditorPropertiesWindow::OpenObjectEditor (ObjectEditor.cpp) and changed in place by the section buttons.
#pragma once

#include "EditorUI/Widgets/EditorWindow.h"

#include <string>
#include <vector>

namespace KestrinEngine {

class EditorChooserButton;
class GameObject;

namespace ObjectEditorNames {
// The "Add Lua Script" button and its script chooser.
inline constexpr const char* AddLuaButton = "Add Lua Script";
inline constexpr const char* AddLuaChooser = "AddLua";
// The "Add Component" button and its chooser.
inline constexpr const char* AddComponentButton = "Add Component";
inline constexpr const char* AddComponentChooser = "AddComponentChooserButton";
// The object's name box.
inline constexpr const char* NameBox = "Name";
// A script section's "Delete Component" button.
inline constexpr const char* DeleteScriptButton = "Delete123419087123a";
// The first row of the component sections.
inline constexpr int FirstSectionRow = 7;
// Component sections stop before this row.
inline constexpr int SectionRowLimit = 20;
} // namespace ObjectEditorNames

// The first widget of the list with that name, or null.
EditorUI* FindWidgetNamed(const WidgetList& list, const std::string& name);
// Its position in the list, or the list's size when no widget has that name.
std::size_t IndexOfWidgetNamed(const WidgetList& list, const std::string& name);

// Moves the widget to row `row`: y 25·row and the x it has, both placed as SetPosition places them (with the
// scroll offset).
void PlaceOnRow(EditorUI& widget, int row);
// Lays the whole object editor out again from the top as OpenObjectEditor lays it: the row counter starts
// at 2 (the side bar), advances after every widget that takes a row, and once more after the first one (the
// side bar's icons are two rows high). Returns the row after the last one that was ended, which is the row
// of the "Add Component" chooser in a complete list.
int LayOutObjectEditor(const WidgetList& list);

// The component scripts of Resources/Scripts/Components/ (files whose extension is exactly "lua", but not
// "EventManager.lua" nor "lua_reader.lua"), by name without ".lua", in byte order.
std::vector<std::string> ComponentScriptNames();
// Adds, in white, every component script that the object does not carry yet. Asks the object's script
// component without ever giving the object one.
void FillLuaScriptChooser(EditorChooserButton& chooser, const GameObject& object);

} // namespace KestrinEngine
