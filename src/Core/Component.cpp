// Component base.
#include "Core/Component.h"

#include "Core/GameObject.h"
#include "Platform/Lua/LifetimeRegistry.h"

namespace KestrinEngine {

Component::Component(GameObject* owner) : owner_(owner), space_(owner ? owner->GetSpace() : nullptr)
{
    // Script handles to this component check that it still exists (see LifetimeRegistry).
    Lua::LifetimeRegistry::Begin(this);
}

Component::~Component()
{
    Lua::LifetimeRegistry::End(this);
}

std::string Component::GetName() const
{
    return "DEFAULT COMPONENT";
}

bool Component::IsEventListener() const
{
    return false;
}

} // namespace KestrinEngine
