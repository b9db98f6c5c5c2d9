// Watching game objects for the audio through their lifetime stamps.
#include "AudioEngine/WatchedObject.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"

namespace KestrinEngine {

WatchedObject::WatchedObject(GameObject* object) : object_(object)
{
    if (object_)
        stamp_ = Lua::LifetimeRegistry::Current(object_);
}

GameObject* WatchedObject::Get() const
{
    if (!object_ || !Lua::LifetimeRegistry::IsAlive(stamp_) || object_->IsMarkedForDestruction())
        return nullptr;
    return object_;
}

glm::vec3 WatchedObject::PositionOf(GameObject* object)
{
    const Transform* transform = object ? object->GetComponent<Transform>() : nullptr;
    return transform ? transform->GetTranslation() : glm::vec3(0.0f);
}

std::string WatchedObject::NameOf(GameObject* object)
{
    return object ? object->GetName() : std::string();
}

} // namespace KestrinEngine
