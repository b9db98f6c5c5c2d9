// Registry references to Lua values.
#include "Platform/LuaRef.h"

#include <cstdio>
#include <utility>

namespace KestrinEngine::Lua {

// Keeps Lua values alive through registry slots, each owned by one LuaRef and freed by Release.
// LUA_REFNIL and LUA_NOREF stand for nil and own no slot, so every path that frees or pushes tests
// for them first. Copies take a new slot, moves hand the slot over, and reads go through Push,
// which leaves a value for the caller to pop. Errors of protected calls become exceptions through
// ValueText.
LuaRef::LuaRef(lua_State* state)
    : state_(state)
    , reference_(LUA_REFNIL)
{
}

LuaRef::LuaRef(lua_State* state, int index)
    : state_(state)
{
    // luaL_ref pops what it stores, so it is given a copy and the caller's value stays in place.
    lua_pushvalue(state_, index);
    reference_ = luaL_ref(state_, LUA_REGISTRYINDEX);
}

LuaRef LuaRef::PopFrom(lua_State* state)
{
    LuaRef ref(state);
    ref.reference_ = luaL_ref(state, LUA_REGISTRYINDEX);
    return ref;
}

LuaRef::LuaRef(const LuaRef& other)
    : state_(other.state_)
    , reference_(LUA_REFNIL)
{
    if (other.reference_ != LUA_REFNIL && other.reference_ != LUA_NOREF) {
        other.Push();
        reference_ = luaL_ref(state_, LUA_REGISTRYINDEX);
    }
}

// The source becomes nil but keeps its state, so it can still be pushed or assigned to.
LuaRef::LuaRef(LuaRef&& other) noexcept
    : state_(other.state_)
    , reference_(std::exchange(other.reference_, LUA_REFNIL))
{
}

LuaRef& LuaRef::operator=(const LuaRef& other)
{
    if (this != &other) {
        LuaRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept
{
    // Without this test a self-move would free the slot before reading it.
    if (this != &other) {
        Release();
        state_ = other.state_;
        reference_ = std::exchange(other.reference_, LUA_REFNIL);
    }
    return *this;
}

LuaRef::~LuaRef()
{
    Release();
}

void LuaRef::Release()
{
    if (state_ && reference_ != LUA_REFNIL && reference_ != LUA_NOREF)
        luaL_unref(state_, LUA_REGISTRYINDEX, reference_);
    reference_ = LUA_REFNIL;
}

int LuaRef::Type() const
{
    Push();
    const int type = lua_type(state_, -1);
    lua_pop(state_, 1);
    return type;
}

bool LuaRef::IsNil() const
{
    return reference_ == LUA_REFNIL || reference_ == LUA_NOREF || Type() == LUA_TNIL;
}

bool LuaRef::IsFunction() const
{
    return Type() == LUA_TFUNCTION;
}

void LuaRef::Push() const
{
    if (reference_ == LUA_REFNIL || reference_ == LUA_NOREF)
        lua_pushnil(state_);
    else
        lua_rawgeti(state_, LUA_REGISTRYINDEX, reference_);
}

// Two references to one table hold different slot numbers, so the values are compared instead.
// States are compared by pointer, so a coroutine's state differs from its main state.
bool LuaRef::operator==(const LuaRef& other) const
{
    if (state_ != other.state_)
        return false;
    Push();
    other.Push();
    const bool equal = lua_rawequal(state_, -1, -2) != 0;
    lua_pop(state_, 2);
    return equal;
}

std::string ValueText(lua_State* state, int index)
{
    switch (lua_type(state, index)) {
    case LUA_TSTRING:
    case LUA_TNUMBER: {
        // Converting a number changes the stack value itself into a string. The explicit length
        // keeps embedded zero bytes.
        std::size_t length = 0;
        const char* text = lua_tolstring(state, index, &length);
        return text ? std::string(text, length) : std::string();
    }
    case LUA_TNIL: return "nil";
    case LUA_TBOOLEAN: return lua_toboolean(state, index) ? "true" : "false";
    case LUA_TNONE: return "none";
    default: {
        char address[32];
        std::snprintf(address, sizeof address, ": %p", lua_topointer(state, index));
        return std::string(lua_typename(state, lua_type(state, index))) + address;
    }
    }
}

LuaException::LuaException(const std::string& message)
    : std::runtime_error(message)
{
}

LuaException LuaException::FromStack(lua_State* state)
{
    if (lua_gettop(state) == 0)
        return LuaException("missing error");
    // The text is copied before the pop, after which Lua may collect the string.
    LuaException error(ValueText(state, -1));
    lua_pop(state, 1);
    return error;
}

} // namespace KestrinEngine::Lua
