// The event records. A sender builds one on its own stack and passes it as a pointer to const to the
// receiver's listener (Events::EventListener<T>); the record lives only while the send runs, so a handler
// that needs something later copies it. Records are filled field by field; LevelLoad has a constructor.
// These are the engine's events; the game's own (the grapple, checkpoints, kills) are declared the same way
// in Game/GameEvents.h. The eight records here that scripts can read register their Lua classes in
// Core/wrap_Events.cpp.
#pragma once

#include "Core/FrameProfile.h"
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

class CameraComponent;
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

struct Draw {
    CameraComponent* camera;
    double deltaTime;
    double extra;
};

struct DebugDraw {
    float deltaTime;
    float timeScale;
    float scaledDeltaTime;
    CameraComponent* camera;
    FrameProfile profile;
    std::int32_t showProfiler;
};

struct EditorDraw {
    float deltaTime;
    float timeScale;
    CameraComponent* camera;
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

// The engine's 17 event types that have a listener class, in registration order (the audio layer's
// AudioUpdate, AudioEngine/AudioUpdate.h, registers between EditorDraw and AsyncUpdate).
using ListenedEventTypes = TypeList<Awake, Draw, LogicUpdate, EditorLogicUpdate, CollisionUpdate, RigidBodyUpdate,
                                    CollisionStarted, CollisionPersisted, CollisionEnded, DebugDraw, EditorDraw,
                                    AsyncUpdate, LevelLoad, UILevelLoad, Reset, Destruction, GenericEvent>;

// The engine's 5 event types that are sent but have no listener class: their sends reach nobody.
using UnlistenedEventTypes = TypeList<KeyDown, KeyUp, MouseMove, MouseDown, MouseUp>;

// The engine's 9 event types that scripts can connect functions to.
using LuaConnectableEventTypes = TypeList<Awake, LogicUpdate, CollisionStarted, CollisionPersisted, CollisionEnded,
                                          LevelLoad, Reset, Destruction, GenericEvent>;

// An event type declared above Core (the game's) that has a listener class says so by specialising this
// beside its declaration.
template <typename T>
struct ListenedAbove : std::false_type {
};

template <typename T>
inline constexpr bool hasListenerClass = TypeListContains<ListenedEventTypes, T>::value || ListenedAbove<T>::value;

} // namespace Events
} // namespace KestrinEngine
