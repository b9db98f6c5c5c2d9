// The Lua classes of the game's three event records that scripts read, in KestrinEngine.Events beside the
// engine's. As there, events reach scripts as const handles: every field is read-only to a script.
#include "Game/GameEvents.h"

#include "Core/GameObject.h"
#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine::Events {

namespace {

template <typename T>
Lua::Class<T> BeginGameEventClass(lua_State* L, const char* name)
{
    return Lua::GetGlobalNamespace(L).BeginNamespace("KestrinEngine").BeginNamespace("Events").BeginClass<T>(name);
}

} // namespace

void GrappleStarted::BindLua(lua_State* L)
{
    BeginGameEventClass<GrappleStarted>(L, "GrappleStarted")
        .AddProperty("Player", &GrappleStarted::Player)
        .AddProperty("Object", &GrappleStarted::Object)
        .AddProperty("GrapplePoint", &GrappleStarted::GrapplePoint)
        .EndClass();
}

void GrappleEnded::BindLua(lua_State* L)
{
    BeginGameEventClass<GrappleEnded>(L, "GrappleEnded")
        .AddProperty("Player", &GrappleEnded::Player)
        .AddProperty("Object", &GrappleEnded::Object)
        .EndClass();
}

void CheckpointReached::BindLua(lua_State* L)
{
    BeginGameEventClass<CheckpointReached>(L, "CheckpointReached")
        .AddProperty("Checkpoint", &CheckpointReached::Checkpoint)
        .EndClass();
}

} // namespace KestrinEngine::Events
