// Watching game objects for the audio: found again in their space's tree, never read through a kept address.
#include "AudioEngine/WatchedObject.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"

namespace KestrinEngine {

namespace {

bool InTree(const GameObject* root, const GameObject* wanted)
{
    for (const GameObject* child : root->GetChildren())
        if (child == wanted || InTree(child, wanted))
            return true;
    return false;
}

} // namespace

WatchedObject::WatchedObject(GameObject* object)
    : object_(object), space_(object ? object->GetSpace() : nullptr), id_(object ? object->GetID() : -1)
{
}

GameObject* WatchedObject::Get() const
{
    if (!object_)
        return nullptr;
    if (space_ && !InTree(space_, object_))
        return nullptr;
    if (object_->GetID() != id_ || object_->IsMarkedForDestruction())
        return nullptr;
    return object_;
}

glm::vec3 WatchedObject::PositionOf(GameObject* object)
{
    const Transform* transform = object ? object->GetComponent<Transform>() : nullptr;
    return transform ? transform->GetTranslation() : glm::vec3(0.0f);
}

std::string WatchedObject::NameOf(GameObject* object) { return object ? object->GetName() : std::string(); }

} // namespace KestrinEngine
