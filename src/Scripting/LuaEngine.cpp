// The Lua state, its start-up scripts and the value classes every binder relies on.
#include "Scripting/LuaEngine.h"

#include "Core/Messages.h"
#include "Platform/Lua/LuaBinding.h"
#include "Platform/OS/WholeFile.h"

#include <glm/glm.hpp>

#include <utility>

namespace KestrinEngine {

// Owns one Lua state from creation to close and routes compile and run failures of its chunks to
// the message log instead of throwing them. Text and files take the same path: load, protected
// call, then ReportError. The core scripts' ScriptLoader is kept as a reference and published
// through scriptLoaderRef, which other code uses to make script instances. Both global pointers
// borrow from the engine, so its destructor withdraws them.
lua_State* luaState = nullptr;
Lua::LuaRef* scriptLoaderRef = nullptr;

LuaEngine::LuaEngine(PushKestrin pushKestrin, ArchetypeManager* archetypeManager)
    : pushKestrin_(std::move(pushKestrin))
    , archetypeManager_(archetypeManager)
    , state_(luaL_newstate())
    , scriptLoader_(state_)
    , dataCopy_(state_)
{
    luaL_openlibs(state_);
}

LuaEngine::~LuaEngine()
{
    // The references must let go while the state is open: member destructors run after this body,
    // when lua_close has already freed the registry.
    scriptLoader_.SetNil();
    dataCopy_.SetNil();
    if (scriptLoaderRef == &scriptLoader_)
        scriptLoaderRef = nullptr;
    // Cleared only when it is this engine's state, so a pointer to another engine's state
    // survives.
    if (luaState == state_)
        luaState = nullptr;
    lua_close(state_);
}

void LuaEngine::RunString(const char* text)
{
    if (text == nullptr) {
        LogMessage("ERROR: NULL expression passed to lua engine\n", StandardError);
        return;
    }
    // A failed load skips the call; either failure leaves one error value on the stack, which
    // ReportError pops.
    ReportError(luaL_loadstring(state_, text) != 0 || lua_pcall(state_, 0, 0, 0) != 0);
}

void LuaEngine::ReportError(int failed)
{
    if (failed == 0)
        return;
    LogMessage(Lua::ErrorText(state_, -1), Error);
    lua_pop(state_, 1);
}

void LuaEngine::RunFile(const char* path)
{
    const Platform::WholeFile file = Platform::ReadWholeFile(path);
    if (!file) {
        LogMessage(std::string("cannot read ") + path + ": " + file.error, Error);
        return;
    }
    // The chunk is named as luaL_loadfile names it, so error messages and tracebacks show the file.
    const std::string chunk = std::string("@") + path;
    ReportError(luaL_loadbuffer(state_, file.text.data(), file.text.size(), chunk.c_str()) != 0 ||
                lua_pcall(state_, 0, 0, 0) != 0);
}

void LuaEngine::BindBasicTypes()
{
    // Length is the component count, not the magnitude: Vector2(3, 4).Length is 2.
    Lua::GetGlobalNamespace(state_)
        .BeginNamespace("KestrinEngine")
        .BeginClass<glm::vec2>("Vector2")
        .AddConstructor<float, float>()
        .AddProperty("X", &glm::vec2::x)
        .AddProperty("Y", &glm::vec2::y)
        .AddProperty(
            "Length", +[](const glm::vec2*) { return 2; })
        .EndClass()
        .BeginClass<glm::vec3>("Vector3")
        .AddConstructor<float, float, float>()
        .AddProperty("X", &glm::vec3::x)
        .AddProperty("Y", &glm::vec3::y)
        .AddProperty("Z", &glm::vec3::z)
        .AddProperty(
            "Length", +[](const glm::vec3*) { return 3; })
        .EndClass()
        .BeginClass<glm::vec4>("Vector4")
        .AddConstructor<float, float, float, float>()
        .AddProperty("X", &glm::vec4::x)
        .AddProperty("Y", &glm::vec4::y)
        .AddProperty("Z", &glm::vec4::z)
        .AddProperty("W", &glm::vec4::w)
        .AddProperty("R", &glm::vec4::x)
        .AddProperty("G", &glm::vec4::y)
        .AddProperty("B", &glm::vec4::z)
        .AddProperty("A", &glm::vec4::w)
        .EndClass()
        .EndNamespace();

    Lua::Stack<ArchetypeManager*>::Push(state_, archetypeManager_);
    lua_setglobal(state_, "Archetype");
    // lua_setglobal pops one value, so the callback must leave exactly one; nil stands in without
    // it.
    if (pushKestrin_)
        pushKestrin_(state_);
    else
        lua_pushnil(state_);
    lua_setglobal(state_, "Kestrin");
}

void LuaEngine::LoadCoreScripts()
{
    RunFile(ReaderScript);
    RunFile(CheatScript);
    // Read after both files have run; a later reassignment of the Lua global does not change the
    // kept reference.
    scriptLoader_ = Lua::LuaRef::Global(state_, "ScriptLoader");
    dataCopy_ = Lua::LuaRef::Global(state_, "DataCopy");
    scriptLoaderRef = &scriptLoader_;
}

} // namespace KestrinEngine
