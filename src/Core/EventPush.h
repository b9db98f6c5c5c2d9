// How an event record is handed to a Lua subscriber: PushEvent<T> pushes one value for the record onto the
// Lua stack. The Lua binding layer replaces this with the read-only handle of the event's Lua class by
// specializing PushEvent for the bound event types in this header; EventListener<T> only calls the hook.
#pragma once

#include <lua.hpp>

namespace KestrinEngine::Events {

// Pushes the record as a light userdata, or nil for a null record.
template <typename T>
void PushEvent(lua_State* state, const T* event)
{
    if (event)
        lua_pushlightuserdata(state, const_cast<T*>(event));
    else
        lua_pushnil(state);
}

} // namespace KestrinEngine::Events
