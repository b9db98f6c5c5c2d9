// The Lua class Component: what every script-visible component shares, its owner and its space.
#include "Core/Component.h"

#include "Core/GameObject.h"
#include "Platform/Lua/LuaBinding.h"

#include <stdexcept>

namespace KestrinEngine {

namespace {

GameObject* GetOwnerOf(const Component* component)
{
    return component->GetOwner();
}

// A component always has an owner: nil is refused (the handle check already refuses deleted objects).
void SetOwnerOf(Component* component, GameObject* owner)
{
    if (owner == nullptr)
        throw std::invalid_argument("Owner must be a GameObject, not nil");
    component->SetOwner(owner);
}

GameObject* GetSpaceOf(const Component* component)
{
    return component->GetSpace();
}

void SetSpaceOf(Component* component, GameObject* space)
{
    component->SetSpace(space);
}

} // namespace

void Component::BindLua(lua_State* L)
{
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<Component>("Component")
        .AddProperty("Owner", &GetOwnerOf, &SetOwnerOf)
        .AddProperty("Space", &GetSpaceOf, &SetSpaceOf)
        .EndClass()
        .EndNamespace();
}

} // namespace KestrinEngine
