// The cost of a bound property against a plain Lua table field. One million times, a loop reads
// Transform.Translation through the binding layer, changes its X and writes the vector back
// (`local t = object.Translation; t.X = t.X + 1; object.Translation = t`); the same loop runs over a table whose
// Translation is a table. Reports iterations per second for both and their ratio (cost_ratio), with LuaJIT's
// compiler off (the headline figure) and on.
//
// With the compiler on the comparison measures the compiler, not the binding: LuaJIT turns the table loop
// into a few machine instructions, while a loop that reaches C through metamethods of the Lua C API is never
// compiled, so any binding over that API stays at its interpreter speed. A third loop shows where the floor
// of the API lies: the same loop over a userdata whose metamethods do the least the loop needs (a new
// userdata of three floats per read, one float read and written, the vector copied back), with no name
// lookup, type check or lifetime check; floor_ratio is its cost against the table loop.
//
// A second pair compares a bound method call (transform:SetX) with a call of a Lua function stored in a table.
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Platform/Lua/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <benchmark/benchmark.h>

#include <ctime>
#include <stdexcept>
#include <string>

namespace {

constexpr int LoopCount = 1000000;

using namespace KestrinEngine;

// The floor: metamethods that do only what the property loop needs of them.
struct FloorObject {
    float translation[3] = {0, 0, 0};
};

int FloorVectorIndex(lua_State* L)
{
    lua_pushnumber(L, static_cast<const float*>(lua_touserdata(L, 1))[0]);
    return 1;
}

int FloorVectorNewIndex(lua_State* L)
{
    static_cast<float*>(lua_touserdata(L, 1))[0] = static_cast<float>(luaL_checknumber(L, 3));
    return 0;
}

int FloorObjectIndex(lua_State* L)
{
    const auto* object = *static_cast<FloorObject**>(lua_touserdata(L, 1));
    auto* copy = static_cast<float*>(lua_newuserdata(L, 3 * sizeof(float)));
    for (int i = 0; i < 3; ++i)
        copy[i] = object->translation[i];
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_setmetatable(L, -2);
    return 1;
}

int FloorObjectNewIndex(lua_State* L)
{
    auto* object = *static_cast<FloorObject**>(lua_touserdata(L, 1));
    const auto* copy = static_cast<const float*>(lua_touserdata(L, 3));
    for (int i = 0; i < 3; ++i)
        object->translation[i] = copy[i];
    return 0;
}

void PushFloorObject(lua_State* L, FloorObject* object)
{
    *static_cast<FloorObject**>(lua_newuserdata(L, sizeof(FloorObject*))) = object;
    lua_newtable(L);
    lua_newtable(L); // the vectors' metatable
    lua_pushcfunction(L, &FloorVectorIndex);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &FloorVectorNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_pushcclosure(L, &FloorObjectIndex, 1);
    lua_setfield(L, -2, "__index");
    lua_pushcfunction(L, &FloorObjectNewIndex);
    lua_setfield(L, -2, "__newindex");
    lua_setmetatable(L, -2);
}

void Prepare(LuaEngine& lua, Transform* transform, FloorObject* floor)
{
    lua_State* L = lua.GetState();
    lua.BindBasicTypes();
    Component::BindLua(L);
    Transform::BindLua(L);
    Lua::Stack<Transform*>::Push(L, transform);
    lua_setglobal(L, "transform");
    PushFloorObject(L, floor);
    lua_setglobal(L, "floor");
    // The property loops read the vector, change one component and write the vector back, through locals,
    // so they differ only in what the object and the vector are.
    const std::string setup =
        "plain = { Translation = { X = 1, Y = 2, Z = 3 } }\n"
        "function PropertyLoop(object, n)\n"
        "  for i = 1, n do local t = object.Translation; t.X = t.X + 1; object.Translation = t end\n"
        "end\n"
        "function BoundLoop(n) PropertyLoop(transform, n) end\n"
        "function PlainLoop(n) PropertyLoop(plain, n) end\n"
        "function FloorLoop(n) PropertyLoop(floor, n) end\n"
        "function plain:SetX(x) self.x = x end\n"
        "function CallLoop(object, n) for i = 1, n do object:SetX(i) end end\n"
        "function BoundCallLoop(n) CallLoop(transform, n) end\n"
        "function PlainCallLoop(n) CallLoop(plain, n) end\n";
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

// Runs the loops in turn in each iteration, so that a change in the machine's load falls on all of them.
void Measure(benchmark::State& state, bool jit, const char* boundLoop, const char* plainLoop,
             const char* floorLoop = nullptr)
{
    GameObject object("Bench");
    FloorObject floor;
    LuaEngine lua(nullptr);
    Prepare(lua, object.GetComponent<Transform>(), &floor);
    lua_State* L = lua.GetState();
    luaJIT_setmode(L, 0, (jit ? LUAJIT_MODE_ON : LUAJIT_MODE_OFF) | LUAJIT_MODE_ENGINE);
    double bound = 0;
    double plain = 0;
    double floorSeconds = 0;
    for (auto _ : state) {
        bound += SecondsFor(L, boundLoop);
        plain += SecondsFor(L, plainLoop);
        if (floorLoop != nullptr)
            floorSeconds += SecondsFor(L, floorLoop);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["bound_per_s"] = runs * LoopCount / bound;
    state.counters["table_per_s"] = runs * LoopCount / plain;
    state.counters["cost_ratio"] = bound / plain;
    if (floorLoop != nullptr)
        state.counters["floor_ratio"] = floorSeconds / plain;
    state.SetLabel(jit ? "compiler on: the table loop is compiled, the bound loop cannot be"
                       : "compiler off: both loops interpreted");
}

void BoundPropertyAgainstTableJitOff(benchmark::State& state)
{
    Measure(state, false, "BoundLoop", "PlainLoop", "FloorLoop");
}

void BoundPropertyAgainstTableJitOn(benchmark::State& state)
{
    Measure(state, true, "BoundLoop", "PlainLoop", "FloorLoop");
}

void BoundMethodAgainstLuaFunctionJitOff(benchmark::State& state)
{
    Measure(state, false, "BoundCallLoop", "PlainCallLoop");
}

void BoundMethodAgainstLuaFunctionJitOn(benchmark::State& state)
{
    Measure(state, true, "BoundCallLoop", "PlainCallLoop");
}

} // namespace

BENCHMARK(BoundPropertyAgainstTableJitOff)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BoundPropertyAgainstTableJitOn)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BoundMethodAgainstLuaFunctionJitOff)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BoundMethodAgainstLuaFunctionJitOn)->Unit(benchmark::kMillisecond)->MinTime(2.0);
