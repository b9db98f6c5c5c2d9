// The object editor's script sections.
#include "EditorUI/Properties/ScriptPropertyRows.h"

namespace KestrinEngine {

void ToggleLuaScriptProperties(EditorEngine*)
{
}

void RemoveLuaScriptFromCurrentObject(EditorEngine*)
{
}

void AddLuaScriptToCurrentObject(EditorEngine*)
{
}

void SetLockedOnCurrentGameObject(EditorEngine*)
{
}

} // namespace KestrinEngine
