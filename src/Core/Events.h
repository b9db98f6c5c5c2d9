// The event records. A sender builds one on its own stack and passes it as a pointer to const to the
// receiver's listener (Events::EventListener<T>); the record lives only while the send runs, so a handler
// that needs something later copies it. Records are filled field by field; LevelLoad has a constructor.
// These are the engine's events that carry nothing of a layer above Core. The others are declared the same
// way in the layer that owns what they carry: the draws, which carry the camera, in Graphics/DrawEvents.h,
// the audio update in AudioEngine/AudioUpdate.h, and the game's own (the grapple, checkpoints, kills) in
// Game/GameEvents.h. The eight records here that scripts can read register their Lua classes in
// Core/wrap_Events.cpp.
#pragma once

#include "Core/TypeList.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

struct lua_State;

namespace KestrinEngine {

namespace ThreadPool {
class DynamicJobQueue;
}

class Console;
class EditorSeam;
class GameObject;

namespace Input {
class InputManager;
}

namespace Events {

struct Awake {
    static void BindLua(lua_State* L);
};

struct LogicUpdate {
    static void BindLua(lua_State* L);

    double DeltaTime;
    double TimeScale;
    Input::InputManager* Input;
    Console* console;
};

struct EditorLogicUpdate {
    double deltaTime;
    double timeScale;
    EditorSeam* editor;
};

struct CollisionUpdate { };

struct RigidBodyUpdate {
    float deltaTime;
};

struct AsyncUpdate {
    ThreadPool::DynamicJobQueue* queue;
    float deltaTime;
};

struct CollisionStarted {
    static void BindLua(lua_State* L);

    GameObject* Owner;
    GameObject* CollidedWith;
    glm::vec3 Velocity;
};

struct CollisionPersisted {
    static void BindLua(lua_State* L);

    GameObject* Owner;
    GameObject* CollidedWith;
};

struct CollisionEnded {
    static void BindLua(lua_State* L);

    GameObject* Owner;
    GameObject* CollidedWith;
};

struct Destruction {
    static void BindLua(lua_State* L);

    GameObject* destroyed;
};

struct Reset {
    static void BindLua(lua_State* L);

    std::int32_t value;
};

struct LevelLoad {
    LevelLoad(std::string name, float fade) : levelName(std::move(name)), fadeTime(fade) { }

    std::string levelName;
    float fadeTime;
};

struct UILevelLoad {
    std::string levelName;
};

struct GenericEvent {
    static void BindLua(lua_State* L);

    std::string Name;
    std::string StringValue;
    float FloatValue;
    bool BoolValue;
    std::int32_t IntValue;
};

struct KeyDown {
    std::int32_t key;
    Input::InputManager* input;
};

struct KeyUp {
    std::int32_t key;
    Input::InputManager* input;
};

struct MouseMove {
    std::int32_t xrel;
    std::int32_t yrel;
    Input::InputManager* input;
};

struct MouseDown {
    std::int32_t button;
};

struct MouseUp {
    std::int32_t button;
};

// Core's 14 event types that have a listener class, in registration order. The event types of the layers
// above (the draws, the audio update, the game's) register among them, in the one order that
// Game/TypeRegistrations.cpp keeps.
using ListenedEventTypes =
    TypeList<Awake, LogicUpdate, EditorLogicUpdate, CollisionUpdate, RigidBodyUpdate, CollisionStarted,
             CollisionPersisted, CollisionEnded, AsyncUpdate, LevelLoad, UILevelLoad, Reset, Destruction, GenericEvent>;

// The engine's 5 event types that are sent but have no listener class: their sends reach nobody.
using UnlistenedEventTypes = TypeList<KeyDown, KeyUp, MouseMove, MouseDown, MouseUp>;

// The engine's 9 event types that scripts can connect functions to.
using LuaConnectableEventTypes = TypeList<Awake, LogicUpdate, CollisionStarted, CollisionPersisted, CollisionEnded,
                                          LevelLoad, Reset, Destruction, GenericEvent>;

// An event type declared above Core (a draw, the audio update, the game's) that has a listener class says so
// by specialising this beside its declaration.
template <typename T>
struct ListenedAbove : std::false_type {
};

template <typename T>
inline constexpr bool hasListenerClass = TypeListContains<ListenedEventTypes, T>::value || ListenedAbove<T>::value;

} // namespace Events
} // namespace KestrinEngine
