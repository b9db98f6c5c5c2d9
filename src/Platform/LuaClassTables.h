// The Lua tables behind a bound class, built once per class: the class table (metatable of non-const handles
// and value copies), the const table (metatable of const handles) and the static table (KestrinEngine.<Name>).
// Property getters live in each table's "__propget", setters in the class table's "__propset"; methods are
// plain fields; "__parent" links to the base class's table of the same kind. The metamethods here walk that
// chain: reading an unknown name gives nil, assigning a name without setter raises "no member named '<name>'".
#pragma once

#include <lua.hpp>

namespace KestrinEngine::Lua {

struct ClassTableKeys {
    const void* classKey;
    const void* constKey;
    const void* staticKey;
};

// Creates the three tables of a class (or finds them when the class was begun before), stores the static
// table under `name` in the namespace table at `namespaceIndex`, and links the bases when `base` is given.
void CreateClassTables(lua_State* L, int namespaceIndex, const char* name, const ClassTableKeys& keys,
                       const ClassTableKeys* base);

// Enters the function on the top of the stack as `name` in the table under `tableKey`, below `field`
// ("__propget", "__propset") or directly when `field` is null. Pops the function.
void AddToClassTable(lua_State* L, const void* tableKey, const char* field, const char* name);

// Makes a namespace table (for KestrinEngine, Events, Tween): assigning a name it does not hold raises
// "no writable variable '<name>'". Pushes the table.
void PushNewNamespaceTable(lua_State* L);

} // namespace KestrinEngine::Lua
