// Registry references to Lua values and protected calls through them.
#include "Platform/Lua/LuaRef.h"

namespace KestrinEngine::Lua {

LuaRef::LuaRef(lua_State* L) : state_(L), reference_(LUA_REFNIL)
{
}

LuaRef::LuaRef(const LuaRef& other) : state_(other.state_), reference_(LUA_REFNIL)
{
    // A nil reference owns no registry slot, so copying one leaves the stack and registry alone.
    if (other.reference_ != LUA_REFNIL && other.reference_ != LUA_NOREF && state_ != nullptr) {
        other.Push();
        reference_ = luaL_ref(state_, LUA_REGISTRYINDEX);
    }
}

// The source becomes nil but keeps its state, so its destructor does not release the slot that
// moved here.
LuaRef::LuaRef(LuaRef&& other) noexcept : state_(other.state_), reference_(std::exchange(other.reference_, LUA_REFNIL))
{
}

LuaRef& LuaRef::operator=(const LuaRef& other)
{
    if (this != &other) {
        // The copy is made before the old value is released; the move then hands over its registry
        // slot.
        LuaRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

LuaRef& LuaRef::operator=(LuaRef&& other) noexcept
{
    if (this != &other) {
        // The old slot must be released while state_ is still the state it belongs to.
        SetNil();
        state_ = other.state_;
        reference_ = std::exchange(other.reference_, LUA_REFNIL);
    }
    return *this;
}

LuaRef::~LuaRef()
{
    SetNil();
}

LuaRef::LuaRef(lua_State* L, int index) : state_(L), reference_(LUA_REFNIL)
{
    // luaL_ref pops what it stores, so a copy is pushed to leave the caller's stack unchanged.
    lua_pushvalue(L, index);
    reference_ = luaL_ref(L, LUA_REGISTRYINDEX);
}

LuaRef LuaRef::PopFrom(lua_State* L)
{
    // luaL_ref gives LUA_REFNIL for nil, which is exactly the nil reference.
    return LuaRef(L, luaL_ref(L, LUA_REGISTRYINDEX), Adopted{});
}

LuaRef LuaRef::NewTable(lua_State* L)
{
    lua_newtable(L);
    return PopFrom(L);
}

LuaRef LuaRef::Global(lua_State* L, const char* name)
{
    lua_getglobal(L, name);
    return PopFrom(L);
}

void LuaRef::Push() const
{
    if (reference_ == LUA_REFNIL || reference_ == LUA_NOREF)
        lua_pushnil(state_);
    else
        lua_rawgeti(state_, LUA_REGISTRYINDEX, reference_);
}

void LuaRef::SetNil()
{
    if (reference_ != LUA_REFNIL && reference_ != LUA_NOREF && state_ != nullptr)
        luaL_unref(state_, LUA_REGISTRYINDEX, reference_);
    reference_ = LUA_REFNIL;
}

int LuaRef::Type() const
{
    if (reference_ == LUA_REFNIL || reference_ == LUA_NOREF || state_ == nullptr)
        return LUA_TNIL;
    Push();
    const int type = lua_type(state_, -1);
    lua_pop(state_, 1);
    return type;
}

// Expects the arguments on top of the stack and consumes them. On success one result remains; on
// failure nothing does, and LuaException is thrown.
void LuaRef::Protected(lua_CFunction body, int argumentCount) const
{
    lua_pushcfunction(state_, body);
    // lua_pcall wants the function below its arguments. With two arguments, table, key, body
    // becomes body, table, key by inserting at -3.
    lua_insert(state_, -(argumentCount + 1));
    if (lua_pcall(state_, argumentCount, 1, 0) != 0) {
        std::string text = ErrorText(state_, -1);
        lua_pop(state_, 1);
        throw LuaException(text);
    }
}

LuaRef LuaRef::Get(const std::string& key) const
{
    Push();
    lua_pushlstring(state_, key.data(), key.size());
    // The lambda captures nothing, as a lua_CFunction requires, so table and key reach it on the
    // stack, from index 1.
    Protected(
        [](lua_State* L) {
            lua_gettable(L, 1);
            return 1;
        },
        2);
    return PopFrom(state_);
}

LuaRef LuaRef::RawGet(const std::string& key) const
{
    Push();
    if (!lua_istable(state_, -1)) {
        // Reading from a non-table gives nil, whereas RawSet throws for one.
        lua_pop(state_, 1);
        return LuaRef(state_);
    }
    lua_pushlstring(state_, key.data(), key.size());
    lua_rawget(state_, -2);
    // Removes the table from under the result, so PopFrom leaves the stack as it was.
    lua_remove(state_, -2);
    return PopFrom(state_);
}

void LuaRef::Set(const std::string& key, const LuaRef& value) const
{
    Push();
    lua_pushlstring(state_, key.data(), key.size());
    value.Push();
    Protected(
        [](lua_State* L) {
            lua_settable(L, 1);
            // Protected asks for one result, so a nil is returned here and popped after the call.
            lua_pushnil(L);
            return 1;
        },
        3);
    lua_pop(state_, 1);
}

void LuaRef::RawSet(const std::string& key, const LuaRef& value) const
{
    Push();
    if (!lua_istable(state_, -1)) {
        const std::string type = luaL_typename(state_, -1);
        lua_pop(state_, 1);
        throw LuaException("attempt to index a " + type + " value");
    }
    lua_pushlstring(state_, key.data(), key.size());
    value.Push();
    lua_rawset(state_, -3);
    lua_pop(state_, 1);
}

bool LuaRef::operator==(const LuaRef& other) const
{
    // Both values are compared on one state's stack, so references held on different states count
    // as unequal, even two nils.
    if (state_ != other.state_)
        return false;
    Push();
    other.Push();
    const bool equal = lua_rawequal(state_, -1, -2) != 0;
    lua_pop(state_, 2);
    return equal;
}

std::string LuaRef::ToString() const
{
    Push();
    std::string text;
    if (lua_type(state_, -1) == LUA_TSTRING || lua_type(state_, -1) == LUA_TNUMBER) {
        text = ErrorText(state_, -1);
    } else {
        // Going through the global tostring lets a __tostring metamethod choose the text.
        lua_getglobal(state_, "tostring");
        lua_pushvalue(state_, -2);
        if (lua_pcall(state_, 1, 1, 0) == 0 && lua_isstring(state_, -1))
            text = lua_tostring(state_, -1);
        else
            text = ErrorText(state_, -2);
        // On either path one value, the result or the error, lies above the original; the last pop
        // removes the original.
        lua_pop(state_, 1);
    }
    lua_pop(state_, 1);
    return text;
}

LuaRef LuaRef::FinishCall(int argumentCount) const
{
    // Call has already pushed the function and its arguments. Asking for exactly one result drops
    // extra ones and gives nil when the function returns none.
    if (lua_pcall(state_, argumentCount, 1, 0) != 0) {
        std::string text = ErrorText(state_, -1);
        lua_pop(state_, 1);
        throw LuaException(text);
    }
    return PopFrom(state_);
}

} // namespace KestrinEngine::Lua
