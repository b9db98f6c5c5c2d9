// The binding step and its standard-output lines.
#include "Scripting/LuaBinder.h"

#include "Scripting/LuaEngine.h"
#include "Scripting/Tween.h"

#include <iomanip>
#include <iostream>

namespace KestrinEngine {

void LuaBinder::BindAll(LuaEngine& luaEngine, std::span<const Row> rows)
{
    std::ostream& out = std::cout;
    lua_State* L = luaEngine.GetState();
    out << "Now binding Kestrin Engine to lua..." << std::endl;
    for (const Row& row : rows) {
        out << std::left << std::setw(32) << row.label << std::flush;
        if (row.bind != nullptr)
            row.bind(L);
        out << "Bound." << std::endl;
    }
    luaEngine.BindBasicTypes();
    Tween::BindLua(L);
    out << "Kestrin Engine has been bound to lua." << std::endl;
}

} // namespace KestrinEngine
