// The cost of a bound property against a plain Lua table field: one million reads and writes of
// Transform.Translation through the binding layer, against the same loop over a table field. Reports calls per second for
// both and their ratio, with LuaJIT's compiler on and off.
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Platform/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

constexpr int LoopCount = 1000000;

using namespace KestrinEngine;

void Prepare(LuaEngine& lua, Transform* transform)
{
    lua_State* L = lua.GetState();
    lua.BindBasicTypes();
    Component::BindLua(L);
    Transform::BindLua(L);
    Lua::Stack<Transform*>::Push(L, transform);
    lua_setglobal(L, "transform");
    const std::string setup =
        "plain = { Translation = { X = 1, Y = 2, Z = 3 } }\n"
        "function BoundLoop(n) for i = 1, n do local p = transform.Translation; transform.Translation = p end end\n"
        "function PlainLoop(n) for i = 1, n do local p = plain.Translation; plain.Translation = p end end\n";
    if (luaL_dostring(L, setup.c_str()) != 0)
        throw std::runtime_error(lua_tostring(L, -1));
}

double SecondsFor(lua_State* L, const char* loop)
{
    lua_getglobal(L, loop);
    lua_pushnumber(L, LoopCount);
    const auto start = std::chrono::steady_clock::now();
    if (lua_pcall(L, 1, 0, 0) != 0)
        throw std::runtime_error(lua_tostring(L, -1));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Measure(benchmark::State& state, bool jit)
{
    GameObject object("Bench");
    LuaEngine lua(nullptr);
    Prepare(lua, object.GetComponent<Transform>());
    lua_State* L = lua.GetState();
    luaJIT_setmode(L, 0, (jit ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF) | LUAJIT_MODE_ENGINE);
    double bound = 0;
    double plain = 0;
    for (auto _ : state) {
        bound += SecondsFor(L, "BoundLoop");
        plain += SecondsFor(L, "PlainLoop");
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["bound_calls_per_s"] = runs * LoopCount / bound;
    state.counters["table_calls_per_s"] = runs * LoopCount / plain;
    state.counters["cost_ratio"] = bound / plain;
}

void BoundPropertyAgainstTableJitOn(benchmark::State& state)
{
    Measure(state, true);
}

void BoundPropertyAgainstTableJitOff(benchmark::State& state)
{
    Measure(state, false);
}

} // namespace

BENCHMARK(BoundPropertyAgainstTableJitOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BoundPropertyAgainstTableJitOff)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
