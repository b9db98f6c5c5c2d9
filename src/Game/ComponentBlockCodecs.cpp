// The component blocks of the component list, generated from "ComponentList.txt".
#include "Game/ComponentBlockCodecs.h"

#include "Core/MemberTable.h"
#include "Game/ComponentIncludes.h"
#include "Game/ComponentMemberTable.h"
#include "Serialization/ComponentBlocks.h"

#include <array>

namespace KestrinEngine {

namespace {

// Both lambdas capture nothing: C is fixed at compile time, so the serializers can find or create
// the component without naming its type.
template <typename C>
ComponentBlocks::Codec DescribeBlock()
{
    return ComponentBlocks::Codec{
        ComponentTypeName<C>::value,
        FindComponentMembers(ComponentTypeName<C>::value),
        [](const GameObject& object) -> const void* { return object.GetComponent<C>(); },
        [](GameObject& object) -> void* {
            C* component = new C(&object);
            object.StoreComponent(TypeId<C>::id, component);
            return component;
        },
    };
}

std::array<ComponentBlocks::Codec, componentTypeCount> DescribeBlocks()
{
    // Each list line expands to one call with a trailing comma, so array order follows the list.
    return {
#define Component(Name) DescribeBlock<Name>(),
#include "Game/ComponentList.txt"
#undef Component
    };
}

} // namespace

void InstallComponentBlockCodecs()
{
    // Has to come first: DescribeBlock looks up each type's members by name while the codecs are
    // built.
    InstallComponentMemberTable();
    // Static, so the array is built once, on the first call, and outlives this function.
    static const std::array<ComponentBlocks::Codec, componentTypeCount> codecs = DescribeBlocks();
    ComponentBlocks::SetCodecs(codecs);
}

} // namespace KestrinEngine
