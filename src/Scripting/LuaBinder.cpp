// The binding step and its standard-output lines.
#include "Scripting/LuaBinder.h"

#include "Core/Messages.h"
#include "Scripting/LuaEngine.h"
#include "Scripting/Tween.h"

#include <string>

namespace KestrinEngine {

void LuaBinder::BindAll(LuaEngine& luaEngine, std::span<const Row> rows)
{
    constexpr std::size_t LabelWidth = 32;
    lua_State* L = luaEngine.GetState();
    LogMessage("Now binding Kestrin Engine to lua...\n", StandardOutput);
    for (const Row& row : rows) {
        // The label stands padded on its line while the binder runs, which may print lines of its own.
        std::string label = row.label;
        if (label.size() < LabelWidth)
            label.append(LabelWidth - label.size(), ' ');
        LogMessage(label, StandardOutput);
        if (row.bind != nullptr)
            row.bind(L);
        LogMessage("Bound.\n", StandardOutput);
    }
    luaEngine.BindBasicTypes();
    Tween::BindLua(L);
    LogMessage("Kestrin Engine has been bound to lua.\n", StandardOutput);
}

} // namespace KestrinEngine
