// How C++ values cross the Lua stack: Stack<T>::Push(L, value) and Stack<T>::Get(L, index) for numbers,
// booleans, strings, object pointers (handles), pointers to const (const handles) and value classes such as
// the vectors (owned copies). Get applies the script argument rules and raises Lua errors on bad values.
#pragma once

#include "Platform/Lua/LuaUserdata.h"

#include <lua.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <type_traits>

namespace KestrinEngine::Lua {

class LuaRef;

// Class types: value classes registered with the binding layer (the vectors). Lua holds its own copy.
template <class T>
struct Stack {
    static_assert(std::is_class_v<T>, "no Lua conversion for this type");
    static void Push(lua_State* L, const T& value) { PushValue(L, value); }
    static T Get(lua_State* L, int index)
    {
        Userdata* userdata = CheckUserdata(L, index, ClassKeys<T>::Class(), ClassKeys<T>::Const(), true);
        return *static_cast<T*>(userdata->object);
    }
};

// Pointers to engine objects: non-owning handles; nil is the null pointer.
template <class T>
struct Stack<T*> {
    static void Push(lua_State* L, T* object) { PushPointer(L, object); }
    static T* Get(lua_State* L, int index)
    {
        if (lua_isnoneornil(L, index))
            return nullptr;
        using Plain = Bare<T>;
        Userdata* userdata =
            CheckUserdata(L, index, ClassKeys<Plain>::Class(), ClassKeys<Plain>::Const(), std::is_const_v<T>);
        return static_cast<T*>(userdata->object);
    }
};

template <>
struct Stack<bool> {
    static void Push(lua_State* L, bool value) { lua_pushboolean(L, value ? 1 : 0); }
    static bool Get(lua_State* L, int index) { return lua_toboolean(L, index) != 0; }
};

template <class N>
struct FloatStack {
    static void Push(lua_State* L, N value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static N Get(lua_State* L, int index) { return static_cast<N>(luaL_checknumber(L, index)); }
};
template <>
struct Stack<float> : FloatStack<float> {
};
template <>
struct Stack<double> : FloatStack<double> {
};

// Integers: a number (or a string that converts), truncated toward zero and clamped to the type's range.
template <class N>
struct IntegerStack {
    static void Push(lua_State* L, N value) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
    static N Get(lua_State* L, int index)
    {
        const lua_Number number = std::trunc(luaL_checknumber(L, index));
        if (std::isnan(number))
            return 0;
        const lua_Number low = static_cast<lua_Number>(std::numeric_limits<N>::min());
        const lua_Number high = static_cast<lua_Number>(std::numeric_limits<N>::max());
        return static_cast<N>(std::clamp(number, low, high));
    }
};
template <>
struct Stack<int> : IntegerStack<int> {
};
template <>
struct Stack<unsigned> : IntegerStack<unsigned> {
};
template <>
struct Stack<short> : IntegerStack<short> {
};
template <>
struct Stack<long> : IntegerStack<long> {
};

template <>
struct Stack<std::string> {
    static void Push(lua_State* L, const std::string& value) { lua_pushlstring(L, value.data(), value.size()); }
    static std::string Get(lua_State* L, int index)
    {
        size_t length = 0;
        const char* text = luaL_checklstring(L, index, &length);
        return std::string(text, length);
    }
};

template <>
struct Stack<const char*> {
    static void Push(lua_State* L, const char* value)
    {
        if (value == nullptr)
            lua_pushnil(L);
        else
            lua_pushstring(L, value);
    }
    static const char* Get(lua_State* L, int index)
    {
        if (lua_isnil(L, index))
            return nullptr;
        return luaL_checkstring(L, index);
    }
};

template <class T>
constexpr bool IsValueClass = std::is_class_v<T> && !std::is_same_v<T, std::string> && !std::is_same_v<T, LuaRef>;

// One function parameter of type P read from the stack: Storage holds it while the call runs.
template <class P, class = void>
struct Argument {
    using Storage = Bare<P>;
    static Storage Get(lua_State* L, int index) { return Stack<Storage>::Get(L, index); }
    static P Unwrap(Storage& value) { return static_cast<P>(value); }
};

// A value class by const reference: nil is refused with "nil passed to reference".
template <class V>
struct Argument<const V&, std::enable_if_t<IsValueClass<V>>> {
    using Storage = V;
    static Storage Get(lua_State* L, int index)
    {
        if (lua_isnoneornil(L, index))
            luaL_error(L, "nil passed to reference");
        return Stack<V>::Get(L, index);
    }
    static const V& Unwrap(Storage& value) { return value; }
};

// A value class by non-const reference: the function changes the object the handle points at.
template <class V>
struct Argument<V&, std::enable_if_t<IsValueClass<V> && !std::is_const_v<V>>> {
    using Storage = V*;
    static Storage Get(lua_State* L, int index)
    {
        if (lua_isnoneornil(L, index))
            luaL_error(L, "nil passed to reference");
        return static_cast<V*>(CheckUserdata(L, index, ClassKeys<V>::Class(), ClassKeys<V>::Const(), false)->object);
    }
    static V& Unwrap(Storage& value) { return *value; }
};

// Pushes a function result. A reference to a class object becomes a handle that shares the owner's lifetime
// (the object the function was called on); everything else is pushed by value.
template <class R>
void PushResult(lua_State* L, R&& result, const LifetimeRegistry::Stamp& ownerStamp)
{
    using Plain = Bare<R>;
    if constexpr (std::is_lvalue_reference_v<R> && IsValueClass<Plain>)
        PushReference(L, result, ownerStamp);
    else
        Stack<Plain>::Push(L, result);
}

} // namespace KestrinEngine::Lua
