// Runs a chunk of Lua text in a test's state and tells how it went: an empty text when it ran, otherwise
// the error it raised, so that a test can check both success and the exact refusal in one expression.
#pragma once

#include <lua.hpp>

#include <string>

namespace KestrinTest {

std::string RunLuaChunk(lua_State* L, const std::string& code);

} // namespace KestrinTest
