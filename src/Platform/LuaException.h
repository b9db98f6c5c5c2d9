// The error a protected call into Lua throws back into the engine: it carries the Lua error as text.
#pragma once

#include <stdexcept>
#include <string>

struct lua_State;

namespace KestrinEngine::Lua {

class LuaException : public std::runtime_error {
public:
    explicit LuaException(const std::string& text);
};

// The text of the Lua value at `index`: a string or number as it reads, anything else as
// "(error object is a <type> value)", so an error report never holds a null string.
std::string ErrorText(lua_State* L, int index);

} // namespace KestrinEngine::Lua
