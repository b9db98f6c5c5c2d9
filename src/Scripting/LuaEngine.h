// The one Lua state of the run: made by the engine at start-up, bound to the engine's classes, given its two
// start-up scripts, and used for every script, console line and ExecuteLuaString. Script errors go to the
// console at error level. Main thread only.
#pragma once

#include "Platform/Lua/LuaRef.h"

#include <lua.hpp>

#include <functional>

namespace KestrinEngine {

class ArchetypeManager;

// The engine's state, set by the binding step (its "Binding LuaComponent..." row); null before.
extern lua_State* luaState;
// The start-up script's ScriptLoader, set by LoadCoreScripts; no script resource is made before that.
extern Lua::LuaRef* scriptLoaderRef;

class LuaEngine {
public:
    static constexpr const char* ReaderScript = "Resources/Scripts/lua_reader.lua";
    static constexpr const char* CheatScript = "Resources/Scripts/cheat_functions.lua";

    // Pushes the value of the global Kestrin (the engine, pushed by the layer that binds it).
    using PushKestrin = std::function<void(lua_State* L)>;

    // Makes the state and opens the standard libraries. What `pushKestrin` pushes and the archetype manager
    // become the globals Kestrin and Archetype in BindBasicTypes (nil when empty or null).
    explicit LuaEngine(PushKestrin pushKestrin, ArchetypeManager* archetypeManager = nullptr);
    ~LuaEngine();
    LuaEngine(const LuaEngine&) = delete;
    LuaEngine& operator=(const LuaEngine&) = delete;

    // Runs a chunk of Lua text; a compile or run error is reported to the console. A null text is refused
    // on standard error.
    void RunString(const char* text);
    // When `failed`, logs the error value on the top of the stack at error level and pops it.
    void ReportError(int failed);
    // The vector classes Vector2, Vector3, Vector4 and the globals Archetype and Kestrin.
    void BindBasicTypes();
    // Runs the start-up scripts and keeps their ScriptLoader and DataCopy.
    void LoadCoreScripts();

    lua_State* GetState() const { return state_; }
    const Lua::LuaRef& GetScriptLoader() const { return scriptLoader_; }
    const Lua::LuaRef& GetDataCopy() const { return dataCopy_; }

private:
    void RunFile(const char* path);

    PushKestrin pushKestrin_;
    ArchetypeManager* archetypeManager_;
    lua_State* state_;
    Lua::LuaRef scriptLoader_;
    Lua::LuaRef dataCopy_;
};

} // namespace KestrinEngine
