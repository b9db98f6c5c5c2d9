// The descriptors of the component list.
#include "Core/ComponentDescriptor.h"

#include "Core/ComponentIncludes.h"
#include "Core/GameObject.h"

#include <array>

namespace KestrinEngine {

namespace {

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
    };
}

const std::array<ComponentDescriptor, componentTypeCount> descriptors = {
#define Component(Name) DescribeComponent<Name>(),
#include "ComponentList.txt"
#undef Component
};

} // namespace

std::span<const ComponentDescriptor> ComponentDescriptors()
{
    return descriptors;
}

const ComponentDescriptor* FindComponentDescriptor(std::string_view name)
{
    for (const ComponentDescriptor& descriptor : descriptors)
        if (name == descriptor.name)
            return &descriptor;
    return nullptr;
}

} // namespace KestrinEngine
