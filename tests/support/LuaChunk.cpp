// Running test chunks of Lua.
#include "support/LuaChunk.h"

#include "Platform/Lua/LuaException.h"

namespace KestrinTest {

std::string RunLuaChunk(lua_State* L, const std::string& code)
{
    const int top = lua_gettop(L);
    std::string error;
    if (luaL_dostring(L, code.c_str()) != 0)
        error = KestrinEngine::Lua::ValueText(L, -1);
    lua_settop(L, top); // results and the error value alike
    return error;
}

} // namespace KestrinTest
