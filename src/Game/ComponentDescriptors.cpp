// The descriptors of the component list, generated from "ComponentList.txt".
#include "Game/ComponentDescriptors.h"

#include "Core/ComponentDescriptor.h"
#include "Core/GameObject.h"
#include "Game/ComponentIncludes.h"

#include <array>

namespace KestrinEngine {

namespace {

// Copies one type's component from the source: get-or-add on the target, then the type's own CopyFrom when
// it has one; types without one are only added.
template <typename C>
void CopyComponent(GameObject& target, const GameObject& source)
{
    const C* from = source.GetComponent<C>();
    if (!from)
        return;
    C* to = target.AddComponent<C>();
    if constexpr (requires { to->CopyFrom(*from); }) {
        if (to != from)
            to->CopyFrom(*from);
    }
}

template <typename C>
constexpr ComponentDescriptor DescribeComponent()
{
    return ComponentDescriptor{
        ComponentTypeName<C>::value,
        [] { return TypeId<C>::id; },
        [](GameObject* owner) -> Component* { return new C(owner); },
        [](GameObject& object) -> Component* { return object.AddComponent<C>(); },
        [](const GameObject& object) -> Component* { return object.GetComponent<C>(); },
        [](const GameObject& object) { return object.HasDependencies<C>(); },
        [](const GameObject* object) { return GetMissingDependency<C>(object); },
        [](const GameObject& object) { return object.IsDependedOn<C>(); },
        &CopyComponent<C>,
        []() -> const ComponentDependency* { return ComponentDependencyList<C>::head; },
    };
}

const std::array<ComponentDescriptor, componentTypeCount> descriptors = {
#define Component(Name) DescribeComponent<Name>(),
#include "Game/ComponentList.txt"
#undef Component
};

} // namespace

void InstallComponentDescriptors()
{
    SetComponentDescriptors(descriptors);
}

} // namespace KestrinEngine
