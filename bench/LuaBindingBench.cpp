// The cost of a bound property against a plain Lua table field: one million reads and writes of a vector
// property through the binding layer, against the same loop over a table field. Reports calls per second for
// both and their ratio, with LuaJIT's compiler on and off.
#include "Platform/LuaBinding.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

constexpr int LoopCount = 1000000;

struct Body {
    glm::vec3 translation{1, 2, 3};
    glm::vec3 GetTranslation() const { return translation; }
    void SetTranslation(const glm::vec3& value) { translation = value; }
};

lua_State* MakeState(Body* body)
{
    lua_State* L = luaL_newstate();
    luaL_openlibs(L);
    using namespace KestrinEngine;
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<glm::vec3>("Vector3")
        .AddConstructor<float, float, float>()
        .AddProperty("X", &glm::vec3::x)
        .EndClass()
        .BeginClass<Body>("Body")
        .AddProperty("Translation", &Body::GetTranslation, &Body::SetTranslation)
        .EndClass()
        .EndNamespace();
    Lua::Stack<Body*>::Push(L, body);
    lua_setglobal(L, "body");
    const std::string setup = "plain = { Translation = { X = 1, Y = 2, Z = 3 } }\n"
                              "function BoundLoop(n) for i = 1, n do local p = body.Translation; body.Translation = p end end\n"
                              "function PlainLoop(n) for i = 1, n do local p = plain.Translation; plain.Translation = p end end\n";
    if (luaL_dostring(L, setup.c_str()) != 0)
        throw std::runtime_error(lua_tostring(L, -1));
    return L;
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
    Body body;
    lua_State* L = MakeState(&body);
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
    lua_close(L);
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
