// Call thunks: the lua_CFunctions through which scripts call bound C++ functions. A thunk reads the
// function from its first upvalue, checks the object (argument 1) against the class and its const-ness,
// converts the remaining arguments by the parameter types, calls, and pushes the result. A C++ exception
// becomes a Lua error carrying what() instead of unwinding through the script.
#pragma once

#include "Platform/Lua/LuaRef.h"
#include "Platform/Lua/LuaStack.h"

#include <lua.hpp>

#include <cstring>
#include <exception>
#include <tuple>
#include <type_traits>
#include <utility>

namespace KestrinEngine::Lua {

// What a bindable function is: its object class (void for free functions), const-ness, result and
// parameters. Member functions and plain functions whose first parameter is the object pointer
// ("free methods", for adapters written beside a class) are both methods.
template <class F>
struct FunctionTraits;

template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...)> {
    using Object = C;
    using Result = R;
    using Parameters = std::tuple<A...>;
    static constexpr bool isConst = false;
    template <class... Values>
    static R Invoke(R (C::*function)(A...), C* object, Values&&... values)
    {
        return (object->*function)(std::forward<Values>(values)...);
    }
};

template <class C, class R, class... A>
struct FunctionTraits<R (C::*)(A...) const> {
    using Object = const C;
    using Result = R;
    using Parameters = std::tuple<A...>;
    static constexpr bool isConst = true;
    template <class... Values>
    static R Invoke(R (C::*function)(A...) const, const C* object, Values&&... values)
    {
        return (object->*function)(std::forward<Values>(values)...);
    }
};

template <class C, class R, class... A>
struct FunctionTraits<R (*)(C*, A...)> {
    using Object = C;
    using Result = R;
    using Parameters = std::tuple<A...>;
    static constexpr bool isConst = std::is_const_v<C>;
    template <class... Values>
    static R Invoke(R (*function)(C*, A...), C* object, Values&&... values)
    {
        return function(object, std::forward<Values>(values)...);
    }
};

// Stores a function (a member pointer or a function pointer) as the upvalue userdata of a closure.
template <class F>
void PushFunctionUpvalue(lua_State* L, F function)
{
    void* memory = lua_newuserdata(L, sizeof(F));
    std::memcpy(memory, &function, sizeof(F));
}

template <class F>
F FunctionUpvalue(lua_State* L)
{
    F function;
    std::memcpy(&function, lua_touserdata(L, lua_upvalueindex(1)), sizeof(F));
    return function;
}

// Runs `body`, turning a standard exception into a Lua error with its text. Lua's own errors pass through.
template <class Body>
int GuardedCall(lua_State* L, Body&& body)
{
    try {
        return body();
    } catch (const std::exception& error) {
        lua_pushstring(L, error.what());
    }
    return lua_error(L);
}

// Reads the parameters starting at stack index `first`, in order, then calls `call` with them.
template <class... A, class Call, std::size_t... I>
decltype(auto) CallWithArguments(lua_State* L, int first, Call&& call, std::index_sequence<I...>)
{
    static_cast<void>(L); // unused when there are no parameters
    static_cast<void>(first);
    std::tuple<typename Argument<A>::Storage...> storage{Argument<A>::Get(L, first + static_cast<int>(I))...};
    return call(Argument<A>::Unwrap(std::get<I>(storage))...);
}

template <class Tuple>
struct ParameterList;
template <class... A>
struct ParameterList<std::tuple<A...>> {
    template <class Call>
    static decltype(auto) Run(lua_State* L, int first, Call&& call)
    {
        return CallWithArguments<A...>(L, first, std::forward<Call>(call), std::index_sequence_for<A...>{});
    }
};

// A method of class T (the class being bound; the function may belong to one of its C++ bases). The object
// may be const when the function is const.
template <class T, class F>
int MethodThunk(lua_State* L)
{
    return GuardedCall(L, [L]() -> int {
        using Traits = FunctionTraits<F>;
        using Result = typename Traits::Result;
        F function = FunctionUpvalue<F>(L);
        Userdata* self = CheckUserdata(L, 1, ClassKeys<T>::Class(), ClassKeys<T>::Const(), Traits::isConst);
        auto* object = static_cast<T*>(self->object);
        auto call = [&](auto&&... values) -> Result {
            return Traits::Invoke(function, object, std::forward<decltype(values)>(values)...);
        };
        if constexpr (std::is_void_v<Result>) {
            ParameterList<typename Traits::Parameters>::Run(L, 2, call);
            return 0;
        } else {
            PushResult<Result>(L, ParameterList<typename Traits::Parameters>::Run(L, 2, call), self->stamp);
            return 1;
        }
    });
}

// Plain functions (namespace functions and static functions), arguments from index 1.
template <class R, class... A>
int PlainThunk(lua_State* L)
{
    constexpr int first = 1;
    return GuardedCall(L, [L]() -> int {
        auto function = FunctionUpvalue<R (*)(A...)>(L);
        auto call = [&](auto&&... values) -> R { return function(std::forward<decltype(values)>(values)...); };
        if constexpr (std::is_void_v<R>) {
            CallWithArguments<A...>(L, first, call, std::index_sequence_for<A...>{});
            return 0;
        } else {
            PushResult<R>(L, CallWithArguments<A...>(L, first, call, std::index_sequence_for<A...>{}),
                          LifetimeRegistry::Stamp{});
            return 1;
        }
    });
}

template <class R, class... A>
void PushPlainFunction(lua_State* L, R (*function)(A...))
{
    PushFunctionUpvalue(L, function);
    lua_pushcclosure(L, &PlainThunk<R, A...>, 1);
}

template <class T, class F>
void PushMethod(lua_State* L, F function)
{
    PushFunctionUpvalue(L, function);
    lua_pushcclosure(L, &MethodThunk<T, F>, 1);
}

} // namespace KestrinEngine::Lua
