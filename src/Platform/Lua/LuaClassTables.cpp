// Building class tables and their index, assignment and collection metamethods.
#include "Platform/Lua/LuaClassTables.h"

#include "Platform/Lua/LuaUserdata.h"

#include <cassert>
#include <initializer_list>
#include <string>

namespace KestrinEngine::Lua {

namespace {

// The registry key of the list of every class and const table, whose caches a new registration empties.
const char objectTablesKey = 0;

// Upvalues of the index and assignment metamethods.
constexpr int CacheUpvalue = 1; // the table's IndexCacheSlot or NewIndexCacheSlot table
constexpr int ObjectTableUpvalue = 2; // the class or const table itself

// Raised when a property accessor is reached with something that is not a handle or a value copy (the
// metatable fetched from an object and put on a table, or the metamethod called by hand).
int NotAnObject(lua_State* L)
{
    lua_getfield(L, lua_upvalueindex(ObjectTableUpvalue), "__type");
    const char* expected = lua_isstring(L, -1) ? lua_tostring(L, -1) : "object";
    return luaL_argerror(L, 1, lua_pushfstring(L, "%s expected, got %s", expected, luaL_typename(L, 1)));
}

// Calls `accessor` (the userdata on the top of the stack) with the object at index 1.
int InvokeAccessor(lua_State* L, void* accessor)
{
    auto* object = static_cast<Userdata*>(lua_touserdata(L, 1));
    if (object == nullptr)
        return NotAnObject(L);
    auto* property = static_cast<const PropertyAccessor*>(accessor);
    return property->invoke(L, object, property);
}

// Finds `key` (a string at index 2) in the table at `table` or its bases: in each table first among its own
// entries when `ownEntries` is set (its methods), then in its accessor table in `accessorsSlot` (getters or
// setters, full userdata), and both before the bases'. Pushes what it found, or nothing and returns false.
bool ResolveInChain(lua_State* L, int table, bool ownEntries, int accessorsSlot)
{
    lua_pushvalue(L, table);
    for (;;) {
        if (ownEntries) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (!lua_isnil(L, -1)) {
                lua_remove(L, -2);
                return true;
            }
            lua_pop(L, 1);
        }
        lua_rawgeti(L, -1, accessorsSlot);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_type(L, -1) == LUA_TUSERDATA) {
                lua_replace(L, -3);
                lua_pop(L, 1);
                return true;
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        lua_rawgeti(L, -1, ParentSlot);
        lua_remove(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return false;
        }
    }
}

// The method or getter `key`: methods of a table come before its getters.
bool ResolveIndex(lua_State* L, int table)
{
    return ResolveInChain(L, table, true, GettersSlot);
}

// The setter `key`.
bool ResolveNewIndex(lua_State* L, int table)
{
    return ResolveInChain(L, table, false, SettersSlot);
}

// Slot 0 of the list of class and const tables: true once some cache holds an entry.
constexpr int CachesFilledSlot = 0;

// Enters the value on the top of the stack in the cache upvalue under the key at index 2, leaving the value.
void RememberResolved(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_pushvalue(L, -2);
    lua_rawset(L, lua_upvalueindex(CacheUpvalue));
    if (PushRegistryTable(L, &objectTablesKey)) {
        lua_pushboolean(L, 1);
        lua_rawseti(L, -2, CachesFilledSlot);
        lua_pop(L, 1);
    }
}

// __index(object, key): one raw lookup in the cache; on a miss the base chain is walked and a hit remembered
// (an unknown name is not remembered, so reading many different unknown names does not grow the cache).
int IndexMetamethod(lua_State* L)
{
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(CacheUpvalue));
    // The cache holds methods and other functions, the raw fields such as "__type", and getters, which are
    // the only userdata in it.
    if (void* getter = lua_touserdata(L, -1))
        return InvokeAccessor(L, getter);
    if (!lua_isnil(L, -1))
        return 1;
    lua_pop(L, 1);
    if (lua_type(L, 2) != LUA_TSTRING || !ResolveIndex(L, lua_upvalueindex(ObjectTableUpvalue)))
        return 0;
    RememberResolved(L);
    void* getter = lua_touserdata(L, -1);
    return getter != nullptr ? InvokeAccessor(L, getter) : 1;
}

// The key at `keyIndex` as the error texts name it: its text, or its type name when it is no string or number.
const char* KeyText(lua_State* L, int keyIndex)
{
    return lua_isstring(L, keyIndex) ? lua_tostring(L, keyIndex) : luaL_typename(L, keyIndex);
}

int NoMember(lua_State* L, int keyIndex)
{
    return luaL_error(L, "no member named '%s'", KeyText(L, keyIndex));
}

// __newindex(object, key, value): the setter from the cache or the base chain, else "no member named '<key>'".
int NewIndexMetamethod(lua_State* L)
{
    lua_settop(L, 3);
    lua_pushvalue(L, 2);
    lua_rawget(L, lua_upvalueindex(CacheUpvalue));
    if (void* setter = lua_touserdata(L, -1))
        return InvokeAccessor(L, setter);
    lua_pop(L, 1);
    if (lua_type(L, 2) != LUA_TSTRING || !ResolveNewIndex(L, lua_upvalueindex(ObjectTableUpvalue)))
        return NoMember(L, 2);
    RememberResolved(L);
    return InvokeAccessor(L, lua_touserdata(L, -1));
}

// Empties the lookup caches of every class and const table (in place: the metamethods hold them).
void ForgetResolved(lua_State* L)
{
    if (!PushRegistryTable(L, &objectTablesKey))
        return;
    lua_rawgeti(L, -1, CachesFilledSlot);
    const bool filled = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (!filled) { // the usual case while the classes are bound, before any script ran
        lua_pop(L, 1);
        return;
    }
    lua_pushboolean(L, 0);
    lua_rawseti(L, -2, CachesFilledSlot);
    const int count = static_cast<int>(lua_objlen(L, -1));
    for (int i = 1; i <= count; ++i) {
        lua_rawgeti(L, -1, i);
        for (int slot : {IndexCacheSlot, NewIndexCacheSlot}) {
            lua_rawgeti(L, -1, slot);
            lua_pushnil(L);
            while (lua_next(L, -2) != 0) {
                lua_pop(L, 1);
                lua_pushvalue(L, -1);
                lua_pushnil(L);
                lua_rawset(L, -4);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// __gc: releases an owned value copy; handles own nothing.
int CollectMetamethod(lua_State* L)
{
    auto* userdata = static_cast<Userdata*>(lua_touserdata(L, 1));
    if (userdata != nullptr && userdata->destroy != nullptr) {
        userdata->destroy(userdata->object);
        userdata->destroy = nullptr;
    }
    return 0;
}

int NoWritableVariable(lua_State* L)
{
    return luaL_error(L, "no writable variable '%s'", KeyText(L, 2));
}

void SetField(lua_State* L, int table, const char* name)
{
    lua_setfield(L, table < 0 ? table - 1 : table, name);
}

// Pushes the metamethod `function` as a closure over a new cache table, which it also enters in `cacheSlot`
// of the table on the top of the stack, and over that table.
void PushCachingMetamethod(lua_State* L, lua_CFunction function, int cacheSlot)
{
    lua_newtable(L);
    lua_pushvalue(L, -1);
    lua_rawseti(L, -3, cacheSlot);
    lua_pushvalue(L, -2);
    lua_pushcclosure(L, function, 2);
}

// Adds the table on the top of the stack to the list whose caches ForgetResolved empties.
void ListObjectTable(lua_State* L)
{
    if (!PushRegistryTable(L, &objectTablesKey)) {
        lua_newtable(L);
        lua_pushlightuserdata(L, const_cast<char*>(&objectTablesKey));
        lua_pushvalue(L, -2);
        lua_rawset(L, LUA_REGISTRYINDEX);
    }
    lua_pushvalue(L, -2);
    lua_rawseti(L, -2, static_cast<int>(lua_objlen(L, -2)) + 1);
    lua_pop(L, 1);
}

// Pushes a new class or const table with its metamethods and slots.
void PushNewObjectTable(lua_State* L, const std::string& typeName, bool isConst, const void* key, bool collectValues)
{
    lua_newtable(L);
    lua_pushstring(L, typeName.c_str());
    SetField(L, -1, "__type");
    PushCachingMetamethod(L, &IndexMetamethod, IndexCacheSlot);
    SetField(L, -1, "__index");
    PushCachingMetamethod(L, &NewIndexMetamethod, NewIndexCacheSlot);
    SetField(L, -1, "__newindex");
    if (collectValues) {
        lua_pushcfunction(L, &CollectMetamethod);
        SetField(L, -1, "__gc");
    }
    lua_newtable(L);
    lua_rawseti(L, -2, GettersSlot);
    lua_newtable(L);
    lua_rawseti(L, -2, SettersSlot);
    lua_pushboolean(L, isConst ? 1 : 0);
    lua_rawseti(L, -2, ConstSlot);
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawseti(L, -2, KeySlot);
    ListObjectTable(L);
}

void StoreInRegistry(lua_State* L, const void* key)
{
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_insert(L, -2);
    lua_rawset(L, LUA_REGISTRYINDEX);
}

void LinkParent(lua_State* L, const void* tableKey, const void* parentKey)
{
    if (!PushRegistryTable(L, tableKey))
        return;
    const bool parentBound = PushRegistryTable(L, parentKey);
    assert(parentBound && "a base class is bound before the classes derived from it");
    if (parentBound)
        lua_rawseti(L, -2, ParentSlot);
    lua_pop(L, 1);
    ForgetResolved(L);
}

} // namespace

void PushNewNamespaceTable(lua_State* L)
{
    lua_newtable(L);
    lua_newtable(L);
    lua_pushcfunction(L, &NoWritableVariable);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
}

void CreateClassTables(lua_State* L, int namespaceIndex, const char* name, const ClassTableKeys& keys,
                       const ClassTableKeys* base, bool collectValues)
{
    if (namespaceIndex < 0)
        namespaceIndex = lua_gettop(L) + 1 + namespaceIndex;
    if (PushRegistryTable(L, keys.classKey)) {
        lua_pop(L, 1);
        return;
    }
    PushNewObjectTable(L, name, false, keys.classKey, collectValues);
    StoreInRegistry(L, keys.classKey);
    PushNewObjectTable(L, std::string("const ") + name, true, keys.constKey, collectValues);
    StoreInRegistry(L, keys.constKey);

    lua_newtable(L); // the static table
    lua_newtable(L); // its metatable
    lua_pushstring(L, name);
    lua_setfield(L, -2, "__type");
    lua_pushcfunction(L, &NoWritableVariable);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
    lua_pushvalue(L, -1);
    StoreInRegistry(L, keys.staticKey);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    lua_rawset(L, namespaceIndex);

    if (base != nullptr) {
        LinkParent(L, keys.classKey, base->classKey);
        LinkParent(L, keys.constKey, base->constKey);
    }
}

void AddToClassTable(lua_State* L, const void* tableKey, int slot, const char* name)
{
    if (!PushRegistryTable(L, tableKey)) {
        lua_pop(L, 1);
        return;
    }
    if (slot != 0) {
        lua_rawgeti(L, -1, slot);
        lua_remove(L, -2);
    }
    lua_pushstring(L, name);
    lua_pushvalue(L, -3);
    lua_rawset(L, -3);
    lua_pop(L, 2);
    ForgetResolved(L);
}

} // namespace KestrinEngine::Lua
