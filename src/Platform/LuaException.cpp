// Lua errors turned into engine exceptions and error text.
#include "Platform/LuaException.h"

#include <lua.hpp>

namespace KestrinEngine::Lua {

LuaException::LuaException(const std::string& text)
    : std::runtime_error(text)
{
}

std::string ErrorText(lua_State* L, int index)
{
    if (lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER) {
        size_t length = 0;
        const char* text = lua_tolstring(L, index, &length);
        return std::string(text, length);
    }
    return std::string("(error object is a ") + luaL_typename(L, index) + " value)";
}

} // namespace KestrinEngine::Lua
