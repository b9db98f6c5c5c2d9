// The Lua table Tween. Each function checks its arguments from the last to the first, so of several bad
// arguments the highest-numbered one is reported. TweenFloat takes four numbers (the standard argument
// error otherwise); the vector functions read the curve number leniently (anything but a number is the
// linear curve) and refuse a nil vector with "nil passed to reference".
#include "Scripting/Tween.h"

#include "Platform/Lua/LuaNamespace.h"
#include "Platform/Lua/LuaStack.h"

#include <lua.hpp>

#include <cmath>

namespace KestrinEngine {

namespace {

// A curve number as the integer argument rules read it: truncated toward zero and clamped to the int range,
// NaN as 0.
int CurveFrom(lua_Number number)
{
    if (std::isnan(number))
        return 0;
    return static_cast<int>(std::trunc(std::fmax(std::fmin(number, 2147483647.0), -2147483648.0)));
}

int TweenFloat(lua_State* L)
{
    const float t = static_cast<float>(luaL_checknumber(L, 4));
    const float b = static_cast<float>(luaL_checknumber(L, 3));
    const float a = static_cast<float>(luaL_checknumber(L, 2));
    const int curve = CurveFrom(luaL_checknumber(L, 1));
    lua_pushnumber(L, Tween::Float(curve, a, b, t));
    return 1;
}

template <typename V, V (*Blend)(int, const V&, const V&, float)>
int TweenVector(lua_State* L)
{
    const float t = static_cast<float>(luaL_checknumber(L, 4));
    const V b = Lua::Argument<const V&>::Get(L, 3);
    const V a = Lua::Argument<const V&>::Get(L, 2);
    const int curve = CurveFrom(lua_tonumber(L, 1));
    Lua::Stack<V>::Push(L, Blend(curve, a, b, t));
    return 1;
}

void AddFunction(lua_State* L, const char* name, lua_CFunction function)
{
    lua_pushstring(L, name);
    lua_pushcfunction(L, function);
    lua_rawset(L, -3);
}

} // namespace

void Tween::BindLua(lua_State* L)
{
    const Lua::Namespace table = Lua::GetGlobalNamespace(L).BeginNamespace("Tween");
    table.Table().Push();
    AddFunction(L, "TweenVector4", &TweenVector<glm::vec4, &Tween::Vector4>);
    AddFunction(L, "TweenVector3", &TweenVector<glm::vec3, &Tween::Vector3>);
    AddFunction(L, "TweenVector2", &TweenVector<glm::vec2, &Tween::Vector2>);
    AddFunction(L, "TweenFloat", &TweenFloat);
    lua_pop(L, 1);
}

} // namespace KestrinEngine
