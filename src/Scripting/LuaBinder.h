// The single binding step at start-up: every class that scripts see is registered in one fixed order, and
// the progress goes to standard output ("Now binding Kestrin Engine to lua...", one padded "Binding ..."
// line per row ending in "Bound.", then "Kestrin Engine has been bound to lua."). A class's own binder
// (its BindLua) is entered in its row in LuaBinder.cpp.
#pragma once

#include <lua.hpp>

#include <vector>

namespace KestrinEngine {

class LuaEngine;

class LuaBinder {
public:
    using Binder = void (*)(lua_State* L);
    struct Row {
        const char* label;
        Binder bind;
    };

    // The rows in binding order.
    static const std::vector<Row>& Rows();
    // Runs the whole step on the engine's state, writing its lines to standard output (where binders that
    // report more, like the key-code table's, write too): every row, then the vector classes and the globals
    // Kestrin and Archetype (LuaEngine::BindBasicTypes).
    static void BindAll(LuaEngine& luaEngine);
};

} // namespace KestrinEngine
