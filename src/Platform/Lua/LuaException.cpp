// Lua errors turned into engine exceptions and error text.
#include "Platform/Lua/LuaException.h"

#include <lua.hpp>

#include <cstdio>

namespace KestrinEngine::Lua {

// The base class keeps its own copy of the text, so the exception stays valid after the Lua value
// is popped or the state is closed.
LuaException::LuaException(const std::string& text) : std::runtime_error(text)
{
}

LuaException LuaException::FromStack(lua_State* L)
{
    if (lua_gettop(L) == 0)
        return LuaException("missing error");
    // The text is copied out before the pop, since Lua may collect the error value once it leaves
    // the stack.
    LuaException error(ErrorText(L, -1));
    lua_pop(L, 1);
    return error;
}

std::string ErrorText(lua_State* L, int index)
{
    const int type = lua_type(L, index);
    if (type == LUA_TSTRING || type == LUA_TNUMBER)
        return ValueText(L, index);
    // An error raised with nil, for example, reads "(error object is a nil value)".
    return std::string("(error object is a ") + lua_typename(L, type) + " value)";
}

std::string ValueText(lua_State* L, int index)
{
    switch (lua_type(L, index)) {
    case LUA_TSTRING:
    case LUA_TNUMBER: {
        lua_pushvalue(L, index); // converting a copy leaves a number on the stack a number
        std::size_t length = 0;
        // Taking the length with the pointer keeps strings that contain zero bytes whole.
        const char* text = lua_tolstring(L, -1, &length);
        std::string result = text ? std::string(text, length) : std::string();
        lua_pop(L, 1);
        return result;
    }
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(L, index) ? "true" : "false";
    case LUA_TNONE: return "none";
    default: {
        char address[32];
        // snprintf cuts the text to fit the buffer, so a long address cannot overrun it.
        std::snprintf(address, sizeof address, ": %p", lua_topointer(L, index));
        return std::string(luaL_typename(L, index)) + address;
    }
    }
}

} // namespace KestrinEngine::Lua
