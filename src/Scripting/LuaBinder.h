// The single binding step at start-up: the classes that scripts see are registered row by row in the order
// the caller hands over, and the progress goes to standard output ("Now binding Kestrin Engine to lua...",
// one padded "Binding ..." line per row ending in "Bound.", then "Kestrin Engine has been bound to lua.").
// The game's rows, one per bound class, are the composition root's (Game/GameBindings.h); a row whose class
// is not bound yet registers nothing, and handles of that class follow the unregistered-type rule.
#pragma once

#include <lua.hpp>

#include <span>

namespace KestrinEngine {

class LuaEngine;

class LuaBinder {
public:
    using Binder = void (*)(lua_State* L);
    struct Row {
        const char* label;
        Binder bind;
    };

    // Runs the whole step on the engine's state, writing its lines to standard output (where binders that
    // report more, like the key-code table's, write too): every row, then the vector classes and the globals
    // Kestrin and Archetype (LuaEngine::BindBasicTypes), then the tweens.
    static void BindAll(LuaEngine& luaEngine, std::span<const Row> rows);
};

} // namespace KestrinEngine
