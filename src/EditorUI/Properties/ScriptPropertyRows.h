// The object editor's script sections: a header per Lua script of the selection, its property rows, and the
// buttons that add and remove scripts.
#pragma once

namespace KestrinEngine {

class EditorEngine;

// A script header: opens or closes the script's property rows.
void ToggleLuaScriptProperties(EditorEngine* editor);
// A script's "Delete Component".
void RemoveLuaScriptFromCurrentObject(EditorEngine* editor);
// "Add Lua Script": the script chosen beside it joins the selection.
void AddLuaScriptToCurrentObject(EditorEngine* editor);
// A lock box of the Space tab's object list.
void SetLockedOnCurrentGameObject(EditorEngine* editor);

} // namespace KestrinEngine
