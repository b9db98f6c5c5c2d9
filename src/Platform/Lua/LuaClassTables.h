// The Lua tables behind a bound class, built once per class: the class table (metatable of non-const handles
// and value copies), the const table (metatable of const handles) and the static table (KestrinEngine.<Name>).
// Methods are plain fields of a table; its integer slots (below) hold the getter table, the setter table
// (empty in const tables), the base class's table of the same kind, the const flag, the table's own
// registry key and two lookup caches, so the hot paths never look up a string. "__type" holds the name for
// messages. The metamethods here resolve a name along the base chain once and remember what they found in the
// table's caches (keyed by the interned name), so a later access of the same name costs one raw lookup:
// reading an unknown name gives nil, assigning a name without setter raises "no member named '<name>'".
// Registering anything empties every cache, so a name added to a base after its derived class was used is
// found, and a derived class's own entry still shadows its base's.
#pragma once

#include <lua.hpp>

namespace KestrinEngine::Lua {

enum ClassTableSlot : int {
    GettersSlot = 1,
    SettersSlot = 2,
    ParentSlot = 3,
    ConstSlot = 4,
    KeySlot = 5,
    IndexCacheSlot = 6, // name -> method or getter, resolved along the base chain
    NewIndexCacheSlot = 7, // name -> setter, resolved along the base chain
};

struct Userdata;

// A property getter or setter as the getter and setter slots hold it: a userdata starting with this header,
// which the index metamethods call directly with the object (already known to be of the class, since its
// metatable led there). A getter pushes one value; a setter reads the value at stack index 3.
struct PropertyAccessor {
    int (*invoke)(lua_State* L, Userdata* object, const PropertyAccessor* accessor);
};

struct ClassTableKeys {
    const void* classKey;
    const void* constKey;
    const void* staticKey;
};

// Creates the three tables of a class (or finds them when the class was begun before), stores the static
// table under `name` in the namespace table at `namespaceIndex`, and links the bases when `base` is given.
// `collectValues` gives the tables a __gc that destroys owned value copies (for values whose destructor
// does something).
void CreateClassTables(lua_State* L, int namespaceIndex, const char* name, const ClassTableKeys& keys,
                       const ClassTableKeys* base, bool collectValues);

// Enters the value on the top of the stack (a method, or a property accessor) as `name` in the table under
// `tableKey`, in its getter or setter slot, or directly when `slot` is 0. Pops the value.
void AddToClassTable(lua_State* L, const void* tableKey, int slot, const char* name);

// Makes a namespace table (for KestrinEngine, Events, Tween): assigning a name it does not hold raises
// "no writable variable '<name>'". Pushes the table.
void PushNewNamespaceTable(lua_State* L);

} // namespace KestrinEngine::Lua
