// The names of the functions a Lua component script defines, which the object editor offers for a script's
// function properties.
#pragma once

#include <string>
#include <vector>

namespace KestrinEngine {

// The names of the functions a Lua file defines ("function" and the word after it, "--" ending a line), in
// file order; empty for a missing file, and for one that cannot be read, which a warning names with the reason.
std::vector<std::string> GetLuaScriptFunctions(const std::string& path);

} // namespace KestrinEngine
