// LuaTestState: the Lua state the binding and script tests share: the engine's LuaEngine (with no engine
// behind it) and its basic types bound. A test of a component's Lua class binds it with BindComponentClasses,
// hands it objects with SetGlobal and runs chunks with Run, which answers the chunk's error text ("" when it
// ran) so that success and the exact refusal are checked alike.
#pragma once

#include "Core/Component.h"
#include "Platform/Lua/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <string>

namespace KestrinTest {

class LuaTestState {
public:
    LuaTestState();
    LuaTestState(const LuaTestState&) = delete;
    LuaTestState& operator=(const LuaTestState&) = delete;

    KestrinEngine::LuaEngine& Engine() { return engine_; }
    lua_State* State() const { return engine_.GetState(); }

    // Binds the Component base class, then each of Classes (their BindLua), in order.
    template <typename... Classes>
    void BindComponentClasses()
    {
        KestrinEngine::Component::BindLua(State());
        (Classes::BindLua(State()), ...);
    }

    // Sets the global `name` to the object as its bound class.
    template <typename T>
    void SetGlobal(const char* name, T* object)
    {
        KestrinEngine::Lua::Stack<T*>::Push(State(), object);
        lua_setglobal(State(), name);
    }

    std::string Run(const std::string& code) const;

private:
    KestrinEngine::LuaEngine engine_{nullptr};
};

} // namespace KestrinTest
