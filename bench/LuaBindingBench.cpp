// The cost of a bound property against a plain Lua table field: one million reads and writes of
// Transform.Translation through the binding layer, against the same loop over a table field. Reports calls per second for
// both and their ratio, with LuaJIT's compiler on and off. A second pair compares a bound method call
// (transform:SetX) with a call of a Lua function stored in a table.
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Platform/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <benchmark/benchmark.h>

#include <ctime>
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
    // Both property loops read the vector, change one component and write the vector back, through locals,
    // so the two sides differ only in what the object and the vector are.
    const std::string setup =
        "plain = { Translation = { X = 1, Y = 2, Z = 3 } }\n"
        "function BoundLoop(n)\n"
        "  local object = transform\n"
        "  for i = 1, n do local t = object.Translation; t.X = t.X + 1; object.Translation = t end\n"
        "end\n"
        "function PlainLoop(n)\n"
        "  local object = plain\n"
        "  for i = 1, n do local t = object.Translation; t.X = t.X + 1; object.Translation = t end\n"
        "end\n"
        "function plain:SetX(x) self.x = x end\n"
        "function BoundCallLoop(n) local object = transform for i = 1, n do object:SetX(i) end end\n"
        "function PlainCallLoop(n) local object = plain for i = 1, n do object:SetX(i) end end\n";
    if (luaL_dostring(L, setup.c_str()) != 0)
        throw std::runtime_error(lua_tostring(L, -1));
}

// The processor time of this thread, so that other work on a busy machine does not count against either loop.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double SecondsFor(lua_State* L, const char* loop)
{
    lua_getglobal(L, loop);
    lua_pushnumber(L, LoopCount);
    const double start = ThreadSeconds();
    if (lua_pcall(L, 1, 0, 0) != 0)
        throw std::runtime_error(lua_tostring(L, -1));
    return ThreadSeconds() - start;
}

void Measure(benchmark::State& state, bool jit, const char* boundLoop, const char* plainLoop)
{
    GameObject object("Bench");
    LuaEngine lua(nullptr);
    Prepare(lua, object.GetComponent<Transform>());
    lua_State* L = lua.GetState();
    luaJIT_setmode(L, 0, (jit ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF) | LUAJIT_MODE_ENGINE);
    double bound = 0;
    double plain = 0;
    for (auto _ : state) {
        bound += SecondsFor(L, boundLoop);
        plain += SecondsFor(L, plainLoop);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["bound_calls_per_s"] = runs * LoopCount / bound;
    state.counters["table_calls_per_s"] = runs * LoopCount / plain;
    state.counters["cost_ratio"] = bound / plain;
}

void BoundPropertyAgainstTableJitOn(benchmark::State& state)
{
    Measure(state, true, "BoundLoop", "PlainLoop");
}

void BoundPropertyAgainstTableJitOff(benchmark::State& state)
{
    Measure(state, false, "BoundLoop", "PlainLoop");
}

void BoundMethodAgainstLuaFunctionJitOn(benchmark::State& state)
{
    Measure(state, true, "BoundCallLoop", "PlainCallLoop");
}

void BoundMethodAgainstLuaFunctionJitOff(benchmark::State& state)
{
    Measure(state, false, "BoundCallLoop", "PlainCallLoop");
}

} // namespace

BENCHMARK(BoundPropertyAgainstTableJitOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BoundPropertyAgainstTableJitOff)->Unit(benchmark::kMillisecond);
BENCHMARK(BoundMethodAgainstLuaFunctionJitOn)->Unit(benchmark::kMillisecond);
BENCHMARK(BoundMethodAgainstLuaFunctionJitOff)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
