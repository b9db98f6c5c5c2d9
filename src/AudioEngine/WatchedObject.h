// WatchedObject: a game object that the audio keeps across frames (the listener, the source of a positional
// sound). `Get` answers null once the object is marked for destruction or has been deleted, so the audio
// forgets such an object before it would read it. Objects can be deleted without the audio seeing them
// marked (a level switch marks and deletes in one step; children go with their parent), so the watch never
// reads through the kept address unless the object's lifetime stamp says it is still the same live object.
#pragma once

#include "Platform/Lua/LifetimeRegistry.h"

#include <glm/vec3.hpp>

#include <string>

namespace KestrinEngine {

class GameObject;

class WatchedObject {
public:
    WatchedObject() = default;
    explicit WatchedObject(GameObject* object);

    // The object while it lives and is not marked for destruction; null otherwise.
    GameObject* Get() const;
    // The object's address, for comparisons only; never read through.
    const GameObject* Address() const { return object_; }

    // The translation of a live object's transform (the origin without one).
    static glm::vec3 PositionOf(GameObject* object);
    static std::string NameOf(GameObject* object);

private:
    GameObject* object_ = nullptr;
    Lua::LifetimeRegistry::Stamp stamp_;
};

} // namespace KestrinEngine
