// The object editor's script sections: a header per Lua script of the selection with its "Delete Component"
// button, the rows of the properties the script declares (PROPERTY(<type>) markers, read through
// ScriptPropertyKinds), and the "Add Lua Script" row that adds a script. Building rows only shows the values
// the scripts hold: nothing is written into a script until the user edits a row, and no script component is
// given to an object that has none. Also the Space tab's lock boxes.
#pragma once

#include "EditorUI/Widgets/EditorUI.h"

#include <string>

namespace KestrinEngine {

class EditorChooserButton;
struct EditorContext;
class GameObject;
struct LuaBox;
struct LuaProperty;

// A script header: opens or closes the script's property rows.
void ToggleLuaScriptProperties(EditorContext& context);
// A script's "Delete Component".
void RemoveLuaScriptFromCurrentObject(EditorContext& context);
// "Add Lua Script": the script chosen beside it joins the selection.
void AddLuaScriptToCurrentObject(EditorContext& context);
// A lock box of the Space tab's object list: the activated name is the object's id, the activated id the box's
// state (1 ticked).
void SetLockedOnCurrentGameObject(EditorContext& context);
// The skeleton chooser of an animation property: the animation chooser beside it offers that skeleton's
// animations.
void AnimationAtlasChanged(EditorContext& context);

// The value widget of one property on `row`, owned by the properties window and showing the script's current
// value; null for a type keyword that makes none. `skeletonChooser` is the chooser an animation chooser
// takes its skeleton from (null otherwise).
EditorUI* CreateLuaPropertyWidget(EditorContext& context, GameObject& object, const std::string& property,
                                  const std::string& type, const std::string& scriptName, int row,
                                  EditorChooserButton* skeletonChooser);
// Places a value widget in a property row and names it after the property and its script.
void PlaceLuaPropertyWidget(EditorUI& widget, EditorContext& context, const std::string& property,
                            const std::string& scriptName, int row);
// The object's script entry of exactly that name; throws EditorException ("No lua box found") without one.
const LuaBox& GetLuaBox(const GameObject& object, const std::string& scriptName);
// The chooser offers the component scripts the object does not have yet (the object gets no script
// component from being asked).
void ListAddableLuaScripts(const GameObject& object, EditorChooserButton& chooser);

} // namespace KestrinEngine
