// The error a protected call into Lua throws back into the engine: it carries the Lua error as text.
#pragma once

#include <stdexcept>
#include <string>

struct lua_State;

namespace KestrinEngine::Lua {

class LuaException : public std::runtime_error {
public:
    explicit LuaException(const std::string& text);
    // Takes the error value on the top of the stack (after a failed lua_pcall) as ErrorText and pops it;
    // "missing error" when the stack is empty.
    static LuaException FromStack(lua_State* L);
};

// The text of the error value at `index`: a string or number as it reads, anything else as
// "(error object is a <type> value)", so an error report never holds a null string.
std::string ErrorText(lua_State* L, int index);

// The text of the value at `index` for a message: strings and numbers as they are, nil and booleans by name,
// other values as their type name with their address ("table: 0x..."). Never fails, never a null string.
std::string ValueText(lua_State* L, int index);

} // namespace KestrinEngine::Lua
