// A reference to one Lua value, held in the Lua registry so the engine can keep it between calls: script
// instances, connected functions, the script loader. The nil reference has the number LUA_REFNIL (-1).
// Copies make a second registry reference to the same value. Main thread only, like the state itself.
#pragma once

#include "Platform/Lua/LuaException.h"
#include "Platform/Lua/LuaStack.h"

#include <lua.hpp>

#include <string>
#include <utility>

namespace KestrinEngine::Lua {

class LuaRef {
public:
    // The nil reference on `L`.
    explicit LuaRef(lua_State* L);
    LuaRef(const LuaRef& other);
    LuaRef(LuaRef&& other) noexcept;
    LuaRef& operator=(const LuaRef& other);
    LuaRef& operator=(LuaRef&& other) noexcept;
    ~LuaRef();

    // A reference to the value at `index` (the stack is left unchanged).
    LuaRef(lua_State* L, int index);
    // Takes the value on the top of the stack into a new reference and pops it.
    static LuaRef PopFrom(lua_State* L);
    static LuaRef NewTable(lua_State* L);
    static LuaRef Global(lua_State* L, const char* name);
    // A reference to any value the binding layer can push.
    template <class V>
    static LuaRef Make(lua_State* L, const V& value)
    {
        Stack<V>::Push(L, value);
        return PopFrom(L);
    }

    lua_State* State() const { return state_; }
    int Reference() const { return reference_; }
    void Push() const;
    // Releases the value: this becomes the nil reference.
    void SetNil();

    int Type() const;
    bool IsNil() const { return Type() == LUA_TNIL; }
    bool IsTable() const { return Type() == LUA_TTABLE; }
    bool IsFunction() const { return Type() == LUA_TFUNCTION; }
    bool IsString() const { return Type() == LUA_TSTRING; }
    bool IsNumber() const { return Type() == LUA_TNUMBER; }
    bool IsBoolean() const { return Type() == LUA_TBOOLEAN; }
    bool IsUserdata() const { return Type() == LUA_TUSERDATA; }

    // Field access on a table (or any value with metamethods). Get and Set honour metatables and run
    // unprotected: a Lua error in a metamethod is turned into LuaException. RawGet and RawSet bypass them.
    LuaRef Get(const std::string& key) const;
    LuaRef RawGet(const std::string& key) const;
    void Set(const std::string& key, const LuaRef& value) const;
    void RawSet(const std::string& key, const LuaRef& value) const;
    template <class V>
    void Set(const std::string& key, const V& value) const
    {
        Set(key, Make(state_, value));
    }
    template <class V>
    void RawSet(const std::string& key, const V& value) const
    {
        RawSet(key, Make(state_, value));
    }

    // Lua equality without metamethods: the same function, table, ... value.
    bool operator==(const LuaRef& other) const;

    // The value converted as a function argument of type V would be; a failed conversion throws LuaException.
    template <class V>
    V Cast() const;
    // The value as text: strings and numbers as they read, anything else as tostring() shows it.
    std::string ToString() const;

    // Calls the value in protected mode with the arguments and returns its first result. A Lua error
    // (including calling a value that is not a function) throws LuaException with the error text.
    template <class... A>
    LuaRef Call(const A&... arguments) const
    {
        Push();
        (Stack<A>::Push(state_, arguments), ...);
        return FinishCall(static_cast<int>(sizeof...(A)));
    }

private:
    struct Adopted { };
    LuaRef(lua_State* L, int reference, Adopted) : state_(L), reference_(reference) { }
    LuaRef FinishCall(int argumentCount) const;
    // Runs `body` (a lua_CFunction-style operation on the pushed arguments) in protected mode.
    void Protected(lua_CFunction body, int argumentCount) const;

    lua_State* state_;
    int reference_;
};

template <>
struct Stack<LuaRef> {
    static void Push(lua_State*, const LuaRef& value) { value.Push(); }
    static LuaRef Get(lua_State* L, int index) { return LuaRef(L, index); }
};

template <class V>
V LuaRef::Cast() const
{
    struct Conversion {
        static int Run(lua_State* L)
        {
            auto* out = static_cast<V*>(lua_touserdata(L, 1));
            *out = Stack<V>::Get(L, 2);
            return 0;
        }
    };
    V result{};
    lua_pushcfunction(state_, &Conversion::Run);
    lua_pushlightuserdata(state_, &result);
    Push();
    if (lua_pcall(state_, 2, 0, 0) != 0) {
        std::string text = ErrorText(state_, -1);
        lua_pop(state_, 1);
        throw LuaException(text);
    }
    return result;
}

} // namespace KestrinEngine::Lua
