// Building class tables and their index, assignment and collection metamethods.
#include "Platform/LuaClassTables.h"

#include "Platform/LuaUserdata.h"

#include <cassert>
#include <string>

namespace KestrinEngine::Lua {

namespace {

// __index(object, key): methods, then getters, along the base chain; nil when nothing has the name.
int IndexMetamethod(lua_State* L)
{
    // The slots sit under integer keys in this same table, so a numeric key from a script would
    // read them if it were looked up. Returning no results reads as nil.
    if (lua_type(L, 2) != LUA_TSTRING || !lua_getmetatable(L, 1))
        return 0;
    for (;;) {
        // A method hides a getter of the same name in this table, and both hide whatever a base
        // holds, because the parent is tried only after both miss.
        lua_pushvalue(L, 2);
        lua_rawget(L, -2);
        if (!lua_isnil(L, -1))
            return 1;
        lua_pop(L, 1);
        lua_rawgeti(L, -1, GettersSlot);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_type(L, -1) == LUA_TUSERDATA) {
                auto* getter = static_cast<const PropertyAccessor*>(lua_touserdata(L, -1));
                // The getter's result count goes straight back to Lua, so it must leave its
                // results on the top of the stack.
                return getter->invoke(L, static_cast<Userdata*>(lua_touserdata(L, 1)), getter);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        lua_rawgeti(L, -1, ParentSlot);
        if (!lua_istable(L, -1))
            return 0;
        lua_remove(L, -2);
    }
}

int NoMember(lua_State* L, int keyIndex)
{
    // Numbers pass lua_isstring and print as text; a nil or table key gives its type name, so %s
    // gets no null pointer.
    const char* key = lua_isstring(L, keyIndex) ? lua_tostring(L, keyIndex) : luaL_typename(L, keyIndex);
    return luaL_error(L, "no member named '%s'", key);
}

// __newindex(object, key, value): the setter along the base chain, else "no member named '<key>'".
int NewIndexMetamethod(lua_State* L)
{
    if (!lua_getmetatable(L, 1))
        return NoMember(L, 2);
    if (lua_type(L, 2) != LUA_TSTRING)
        return NoMember(L, 2);
    for (;;) {
        // Only setters are consulted, so assigning to a method's name fails too. A const table has
        // its own setters and const bases, which keeps a setter entered only in the class table
        // out of a const handle's reach.
        lua_rawgeti(L, -1, SettersSlot);
        if (lua_istable(L, -1)) {
            lua_pushvalue(L, 2);
            lua_rawget(L, -2);
            if (lua_type(L, -1) == LUA_TUSERDATA) {
                auto* setter = static_cast<const PropertyAccessor*>(lua_touserdata(L, -1));
                return setter->invoke(L, static_cast<Userdata*>(lua_touserdata(L, 1)), setter);
            }
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
        lua_rawgeti(L, -1, ParentSlot);
        if (!lua_istable(L, -1))
            return NoMember(L, 2);
        lua_remove(L, -2);
    }
}

// __gc: releases an owned value copy; handles own nothing.
int CollectMetamethod(lua_State* L)
{
    auto* userdata = static_cast<Userdata*>(lua_touserdata(L, 1));
    if (userdata != nullptr && userdata->destroy != nullptr) {
        userdata->destroy(userdata->object);
        // Makes a second call on the same userdata do nothing. The memory block belongs to Lua, so
        // only the destructor runs here.
        userdata->destroy = nullptr;
    }
    return 0;
}

// Lua calls __newindex on a plain table only for absent keys, so a name the table already holds
// can still be assigned.
int NoWritableVariable(lua_State* L)
{
    const char* key = lua_isstring(L, 2) ? lua_tostring(L, 2) : luaL_typename(L, 2);
    return luaL_error(L, "no writable variable '%s'", key);
}

void SetField(lua_State* L, int table, const char* name)
{
    // The value is already pushed, so a relative index counts one deeper: a table at -1 before the
    // push is now at -2.
    lua_setfield(L, table < 0 ? table - 1 : table, name);
}

// Pushes a new class or const table with its metamethods and slots.
void PushNewObjectTable(lua_State* L, const std::string& typeName, bool isConst, const void* key, bool collectValues)
{
    lua_newtable(L);
    lua_pushstring(L, typeName.c_str());
    SetField(L, -1, "__type");
    lua_pushcfunction(L, &IndexMetamethod);
    SetField(L, -1, "__index");
    lua_pushcfunction(L, &NewIndexMetamethod);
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
    // CheckUserdata compares this address with the expected key, so classes are told apart by key
    // and not by name.
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawseti(L, -2, KeySlot);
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
    // With asserts compiled out, an unbound base leaves the slot empty and lookups end at this
    // table. Either way one table remains for the pop below.
    if (parentBound)
        lua_rawseti(L, -2, ParentSlot);
    lua_pop(L, 1);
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
    // Later pushes would shift a relative index. With five values on the stack, -1 becomes 5 + 1 -
    // 1 = 5.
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
    // StoreInRegistry pops one reference; the other goes into the namespace, so both lead to the
    // same table.
    lua_pushvalue(L, -1);
    StoreInRegistry(L, keys.staticKey);
    lua_pushstring(L, name);
    lua_insert(L, -2);
    // A raw set, because the namespace table's own __newindex would raise an error for a new name.
    lua_rawset(L, namespaceIndex);

    // Linking comes last because LinkParent finds the tables through the registry. Const links to
    // const, so a const handle stays const in its bases; static tables are not linked.
    if (base != nullptr) {
        LinkParent(L, keys.classKey, base->classKey);
        LinkParent(L, keys.constKey, base->constKey);
    }
}

// Slot 0 means the table itself, any other slot the table stored there. IndexMetamethod and
// NewIndexMetamethod skip accessor entries that are not userdata. The value is popped even when
// the class is unknown.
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
}

} // namespace KestrinEngine::Lua
