// The Lua classes of the game's three event records that scripts read, in KestrinEngine.Events beside the
// engine's. As there, events reach scripts as const handles: every field is read-only to a script.
#include "Game/GameEvents.h"

#include "Core/EventClass.h"
#include "Core/GameObject.h"

namespace KestrinEngine::Events {

void GrappleStarted::BindLua(lua_State* L)
{
    BeginEventClass<GrappleStarted>(L, "GrappleStarted")
        .AddProperty("Player", &GrappleStarted::Player)
        .AddProperty("Object", &GrappleStarted::Object)
        .AddProperty("GrapplePoint", &GrappleStarted::GrapplePoint)
        .EndClass();
}

void GrappleEnded::BindLua(lua_State* L)
{
    BeginEventClass<GrappleEnded>(L, "GrappleEnded")
        .AddProperty("Player", &GrappleEnded::Player)
        .AddProperty("Object", &GrappleEnded::Object)
        .EndClass();
}

void CheckpointReached::BindLua(lua_State* L)
{
    BeginEventClass<CheckpointReached>(L, "CheckpointReached")
        .AddProperty("Checkpoint", &CheckpointReached::Checkpoint)
        .EndClass();
}

} // namespace KestrinEngine::Events
