// The input manager's Lua side: the class `Input` that scripts reach through `LogicUpdate`'s Input field,
// and the global table `Keys` of key codes.
#include "Core/InputManager.h"

#include "Core/Messages.h"
#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine::Input {

namespace {

// Gives scripts the input queries as functions of an Input object, and the key codes as a plain
// global table. The two name conversions are static in InputManager, so small adapters take the
// object a script calls them on and ignore it. BindLua registers the class first and then fills
// the table through the raw Lua stack.
std::string CodeToName(const InputManager*, int code)
{
    return InputManager::CodeToString(code);
}

int NameToCode(const InputManager*, std::string name)
{
    return InputManager::StringToCode(name);
}

} // namespace

void InputManager::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<InputManager>("Input")
        .AddFunction("KeyDown", &InputManager::KeyDown)
        .AddFunction("IsLeftMouseDown", &InputManager::IsLeftMouseDown)
        .AddFunction("IsLeftMouseTriggered", &InputManager::IsLeftMouseTriggered)
        .AddFunction("IsRightMouseDown", &InputManager::IsRightMouseDown)
        .AddFunction("IsRightMouseTriggered", &InputManager::IsRightMouseTriggered)
        .AddFunction("KeyTriggered", &InputManager::KeyTriggered)
        .AddFunction("GetMousePosition", &InputManager::GetMousePosition)
        .AddFunction("GetUIMousePosition", &InputManager::GetUIMousePosition)
        .AddFunction("GetMouseGlobalPosition", &InputManager::GetMouseGlobalPosition)
        .AddFunction("CodeToString", &CodeToName)
        .AddFunction("StringToCode", &NameToCode)
        .AddFunction("IsSkipTriggered", &InputManager::IsSkipTriggered)
        .EndClass()
        .EndNamespace();

    LogMessage("\nCreating KeyCode Table...", StandardOutput);
    // The new table stays on the stack while the loop fills it.
    lua_newtable(L);
    for (const KeyName& key : KeyTable()) {
        // A key refused here has no entry, so a script that looks it up in Keys reads nil.
        if (!InScriptKeys(key.code))
            continue;
        lua_pushinteger(L, key.code);
        // The code just pushed is on top, which puts the table at -2; setfield pops the code, so
        // the table is on top again for the next key and for lua_setglobal, which pops it.
        lua_setfield(L, -2, key.name);
    }
    lua_setglobal(L, "Keys");
    LogMessage("       Done.\n", StandardOutput);
}

} // namespace KestrinEngine::Input
