// Handles and value copies: creation, type checks along the base chain, and the stale-object check.
#include "Platform/Lua/LuaUserdata.h"

#include "Platform/Lua/LuaClassTables.h"
#include "Platform/OS/StandardStreams.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace KestrinEngine::Lua {

bool PushRegistryTable(lua_State* L, const void* key)
{
    lua_pushlightuserdata(L, const_cast<void*>(key));
    lua_rawget(L, LUA_REGISTRYINDEX);
    if (lua_istable(L, -1))
        return true;
    lua_pop(L, 1);
    return false;
}

std::string ReadableTypeName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void ReportUnregisteredPush(const std::type_info& pointerType)
{
    Platform::WriteToStream(Platform::Stream::Error,
                            "Unregistered type pushed to Lua: " + ReadableTypeName(pointerType) + "\n");
}

void PushHandle(lua_State* L, void* object, const LifetimeRegistry::Stamp& stamp, const void* metatableKey,
                const std::type_info& pointerType)
{
    auto* header = static_cast<Userdata*>(lua_newuserdata(L, sizeof(Userdata)));
    header->object = object;
    header->stamp = stamp;
    header->destroy = nullptr;
    if (PushRegistryTable(L, metatableKey))
        lua_setmetatable(L, -2);
    else
        ReportUnregisteredPush(pointerType);
}

namespace {

// The name a script sees for the value at `index`: a bound class's type name, else the Lua type name.
const char* ActualTypeName(lua_State* L, int index)
{
    if (lua_isuserdata(L, index) && lua_getmetatable(L, index)) {
        lua_getfield(L, -1, "__type");
        const char* name = lua_tostring(L, -1);
        lua_pop(L, 2);
        if (name != nullptr)
            return name; // interned in the metatable, which lives as long as the class
    }
    return luaL_typename(L, index);
}

int TypeError(lua_State* L, int index, const void* classKey)
{
    const char* expected = "unregistered class";
    if (PushRegistryTable(L, classKey)) {
        lua_getfield(L, -1, "__type");
        if (lua_isstring(L, -1))
            expected = lua_tostring(L, -1);
        lua_pop(L, 2);
    }
    const char* message = lua_pushfstring(L, "%s expected, got %s", expected, ActualTypeName(L, index));
    return luaL_argerror(L, index, message);
}

// True when the metatable on the top of the stack, or one of its bases, is the table under `key`.
// Pops the metatable.
bool ChainContains(lua_State* L, const void* key)
{
    for (;;) {
        lua_rawgeti(L, -1, KeySlot);
        const bool found = lua_touserdata(L, -1) == key;
        lua_pop(L, 1);
        if (found) {
            lua_pop(L, 1);
            return true;
        }
        lua_rawgeti(L, -1, ParentSlot);
        lua_remove(L, -2);
        if (!lua_istable(L, -1)) {
            lua_pop(L, 1);
            return false;
        }
    }
}

// The full check: const-ness, then the base chain.
Userdata* CheckDerivedUserdata(lua_State* L, int index, const void* classKey, const void* constKey, bool constAllowed)
{
    if (lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        TypeError(L, index, classKey);
    lua_rawgeti(L, -1, ConstSlot);
    const bool isConst = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    if (isConst && !constAllowed) {
        lua_pop(L, 1);
        luaL_argerror(L, index, "cannot be const");
    }
    if (!ChainContains(L, isConst ? constKey : classKey))
        TypeError(L, index, classKey);
    auto* userdata = static_cast<Userdata*>(lua_touserdata(L, index));
    CheckAlive(L, userdata);
    return userdata;
}

} // namespace

void RaiseStale(lua_State* L, const Userdata* userdata)
{
    luaL_error(L, "%s", userdata->stamp.staleMessage ? userdata->stamp.staleMessage : LifetimeRegistry::ObjectGone);
    std::abort(); // luaL_error does not return
}

Userdata* CheckUserdata(lua_State* L, int index, const void* classKey, const void* constKey, bool constAllowed)
{
    // The common case first: an object of exactly the expected class.
    auto* userdata = static_cast<Userdata*>(lua_touserdata(L, index));
    if (userdata == nullptr || lua_type(L, index) != LUA_TUSERDATA || !lua_getmetatable(L, index))
        TypeError(L, index, classKey);
    lua_rawgeti(L, -1, KeySlot);
    const void* key = lua_touserdata(L, -1);
    if (key == classKey || (constAllowed && key == constKey)) {
        lua_pop(L, 2);
        CheckAlive(L, userdata);
        return userdata;
    }
    lua_pop(L, 2);
    return CheckDerivedUserdata(L, index, classKey, constKey, constAllowed);
}

} // namespace KestrinEngine::Lua
