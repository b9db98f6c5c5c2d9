// Component base.
#include "Core/Component.h"

#include "Core/GameObject.h"

namespace KestrinEngine {

Component::Component(GameObject* owner)
    : owner_(owner)
    , space_(owner ? owner->GetSpace() : nullptr)
{
}

Component::~Component() = default;

std::string Component::GetName() const
{
    return "DEFAULT COMPONENT";
}

bool Component::IsEventListener() const
{
    return false;
}

} // namespace KestrinEngine
