// BeginEventClass: opens the Lua class of an event record in the table KestrinEngine.Events, where the
// engine's records (Core/wrap_Events.cpp) and the game's (Game/wrap_GameEvents.cpp) register theirs.
#pragma once

#include "Platform/Lua/LuaBinding.h"

namespace KestrinEngine::Events {

template <typename T>
Lua::Class<T> BeginEventClass(lua_State* L, const char* name)
{
    return Lua::GetGlobalNamespace(L).BeginNamespace("KestrinEngine").BeginNamespace("Events").BeginClass<T>(name);
}

} // namespace KestrinEngine::Events
