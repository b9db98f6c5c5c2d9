// The game's own event records: the grapple's start and end, a checkpoint reached and a kill. They are
// records like the engine's (Core/Events.h) and travel through the same listeners; the lower layers that
// raise or hear them (the grapple component, the kill box) do so through the routes the game installs
// (Game/GameEventRoutes.h). The three records that scripts can read register their Lua classes in
// Game/wrap_GameEvents.cpp.
#pragma once

#include "Core/Events.h"
#include "Core/TypeList.h"

#include <glm/vec3.hpp>

#include <type_traits>

struct lua_State;

namespace KestrinEngine {

class GameObject;

namespace Events {

struct GrappleStarted {
    static void BindLua(lua_State* L);

    GameObject* Player;
    GameObject* Object;
    glm::vec3 GrapplePoint;
};

struct GrappleEnded {
    static void BindLua(lua_State* L);

    GameObject* Player;
    GameObject* Object;
};

struct CheckpointReached {
    static void BindLua(lua_State* L);

    GameObject* Checkpoint;
};

struct Kill {
    GameObject* killer;
};

// The game's 3 event types that have a listener class.
using GameListenedEventTypes = TypeList<CheckpointReached, GrappleStarted, GrappleEnded>;

// The game's event type that is sent but has no listener class: its sends reach nobody.
using GameUnlistenedEventTypes = TypeList<Kill>;

// The game's 3 event types that scripts can connect functions to.
using GameLuaConnectableEventTypes = TypeList<GrappleStarted, GrappleEnded, CheckpointReached>;

template <>
struct ListenedAbove<GrappleStarted> : std::true_type {
};
template <>
struct ListenedAbove<GrappleEnded> : std::true_type {
};
template <>
struct ListenedAbove<CheckpointReached> : std::true_type {
};

} // namespace Events
} // namespace KestrinEngine
