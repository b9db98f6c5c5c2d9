// The Lua side of an engine value: every object handle and every vector copy that the binding layer hands to
// Lua is a full userdata that starts with this header. A handle points at an object the engine owns and
// remembers the object's lifetime stamp; a value copy owns its C++ value, which the header points at, and
// frees it when Lua collects it. The metatable tells the class and whether the handle is const.
#pragma once

#include "Platform/Lua/LifetimeRegistry.h"

#include <lua.hpp>

#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace KestrinEngine::Lua {

struct Userdata {
    void* object;
    LifetimeRegistry::Stamp stamp;
    void (*destroy)(void* object); // null for handles; the value's destructor for owned copies
};

// The registry keys of one class's three tables (class, const, static).
template <class T>
struct ClassKeys {
    static const void* Class()
    {
        static const char key = 0;
        return &key;
    }
    static const void* Const()
    {
        static const char key = 0;
        return &key;
    }
    static const void* Static()
    {
        static const char key = 0;
        return &key;
    }
};

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<T>>;

// Pushes the table stored in the registry under `key` and returns true, or pushes nothing and returns false.
bool PushRegistryTable(lua_State* L, const void* key);

// The readable C++ name of a type, e.g. "KestrinEngine::KillBox*".
std::string ReadableTypeName(const std::type_info& type);

// Writes "Unregistered type pushed to Lua: <type>" to standard error.
void ReportUnregisteredPush(const std::type_info& pointerType);

// Makes a handle userdata on the stack pointing at `object` with the given stamp, and gives it the metatable
// under `metatableKey`; when that class is not registered the handle stays without metatable and the
// unregistered-type line names `pointerType`.
void PushHandle(lua_State* L, void* object, const LifetimeRegistry::Stamp& stamp, const void* metatableKey,
                const std::type_info& pointerType);

// The userdata at `index` after checking that it is an object of the class under `classKey` (or a class
// derived from it) and still alive. A const object is accepted only when `constAllowed`. Raises the Lua
// argument error "<Class> expected, got <actual>", "cannot be const", or the handle's stale-object error.
Userdata* CheckUserdata(lua_State* L, int index, const void* classKey, const void* constKey, bool constAllowed);

// Raises the handle's Lua error (its object no longer exists).
[[noreturn]] void RaiseStale(lua_State* L, const Userdata* userdata);

// Raises the handle's Lua error when its object no longer exists; value copies and untracked objects pass.
inline void CheckAlive(lua_State* L, const Userdata* userdata)
{
    if (userdata->stamp.serial != 0 && !LifetimeRegistry::IsAlive(userdata->stamp))
        RaiseStale(L, userdata);
}

// Pointer handles: `object` with the class (or, for pointers to const, the const) metatable of T.
template <class T>
void PushPointer(lua_State* L, T* object)
{
    if (object == nullptr) {
        lua_pushnil(L);
        return;
    }
    using Plain = Bare<T>;
    const void* key = std::is_const_v<T> ? ClassKeys<Plain>::Const() : ClassKeys<Plain>::Class();
    void* address = const_cast<Plain*>(object);
    PushHandle(L, address, LifetimeRegistry::Current(address), key, typeid(T*));
}

// A reference into an object that lives as long as that object (for example a vector member returned by
// reference): the handle takes the owner's stamp.
template <class T>
void PushReference(lua_State* L, T& object, const LifetimeRegistry::Stamp& ownerStamp)
{
    using Plain = Bare<T>;
    const void* key = std::is_const_v<T> ? ClassKeys<Plain>::Const() : ClassKeys<Plain>::Class();
    PushHandle(L, const_cast<Plain*>(&object), ownerStamp, key, typeid(T*));
}

// An owned copy of `value` with the class metatable of T.
template <class T>
void PushValue(lua_State* L, const T& value)
{
    static_assert(std::is_copy_constructible_v<T>);
    void* memory = lua_newuserdata(L, sizeof(Userdata) + sizeof(T) + alignof(T));
    auto* header = static_cast<Userdata*>(memory);
    auto raw = reinterpret_cast<std::uintptr_t>(static_cast<char*>(memory) + sizeof(Userdata));
    raw = (raw + alignof(T) - 1) / alignof(T) * alignof(T);
    T* copy = new (reinterpret_cast<void*>(raw)) T(value);
    header->object = copy;
    header->stamp = LifetimeRegistry::Stamp{};
    header->destroy = [](void* object) { static_cast<T*>(object)->~T(); };
    if (PushRegistryTable(L, ClassKeys<T>::Class()))
        lua_setmetatable(L, -2);
    else
        ReportUnregisteredPush(typeid(T));
}

} // namespace KestrinEngine::Lua
