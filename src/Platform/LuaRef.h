// The first piece of our Lua binding layer over the Lua C API: LuaRef, a reference to one Lua value held in
// the registry (so the value stays alive while referenced), and LuaException, the error of a failed
// protected call. A reference must be released before its Lua state is closed.
#pragma once

#include <lua.hpp>

#include <stdexcept>
#include <string>

namespace KestrinEngine::Lua {

class LuaRef {
public:
    // A nil reference on the state.
    explicit LuaRef(lua_State* state);
    // A reference to the value at the stack index (the stack is left unchanged).
    LuaRef(lua_State* state, int index);
    // Takes the value on the top of the stack into a new reference and pops it.
    static LuaRef PopFrom(lua_State* state);

    LuaRef(const LuaRef& other);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(const LuaRef& other);
    LuaRef& operator=(LuaRef&& other) noexcept;
    ~LuaRef();

    lua_State* State() const { return state_; }
    // The value's Lua type (LUA_TNIL, LUA_TFUNCTION, ...).
    int Type() const;
    bool IsNil() const;
    bool IsFunction() const;
    // Pushes the value onto the state's stack.
    void Push() const;

    // Lua equality without metamethods (the same function, table, ... value); false across states.
    bool operator==(const LuaRef& other) const;

private:
    void Release();

    lua_State* state_;
    int reference_;
};

// The text of the value at the stack index for a message: strings and numbers as they are, nil, booleans,
// and other values as their type name with their address. Never fails, never a null string.
std::string ValueText(lua_State* state, int index);

class LuaException : public std::runtime_error {
public:
    explicit LuaException(const std::string& message);
    // Takes the error value on the top of the stack (after a failed lua_pcall) as text and pops it;
    // "missing error" when the stack is empty.
    static LuaException FromStack(lua_State* state);
};

} // namespace KestrinEngine::Lua
