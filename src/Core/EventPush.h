// How an event record is handed to a Lua subscriber: PushEvent<T> pushes a const handle of the event's Lua
// class (Events.LogicUpdate, ...), whose fields read but cannot be assigned; nil for a null record. An event
// type without a Lua class (LevelLoad) arrives as a userdata without fields, and the binding layer writes
// "Unregistered type pushed to Lua: <type>" to standard error. The listener keeps the record's lifetime
// open (Lua::ScopedLifetime) only while the subscriber runs, so a handle kept past the call raises
// "event no longer valid" instead of reading the sender's finished stack.
#pragma once

#include "Platform/Lua/LuaUserdata.h"

#include <lua.hpp>

namespace KestrinEngine::Events {

template <typename T>
void PushEvent(lua_State* state, const T* event)
{
    Lua::PushPointer(state, event);
}

} // namespace KestrinEngine::Events
