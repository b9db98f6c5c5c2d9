// The component blocks of the component list, generated from "ComponentList.txt".
#include "Game/ComponentBlockCodecs.h"

#include "Game/ComponentIncludes.h"
#include "Serialization/ComponentBlocks.h"

#include <array>

namespace KestrinEngine {

namespace {

template <typename C>
constexpr ComponentBlocks::Codec DescribeBlock()
{
    return ComponentBlocks::Codec{
        ComponentTypeName<C>::value,
        [](ComponentBlocks::Writer& writer, const GameObject& object) {
            ComponentBlocks::SaveComponent<C>(writer, object, ComponentTypeName<C>::value);
        },
        &ComponentBlocks::LoadComponent<C>,
    };
}

const std::array<ComponentBlocks::Codec, componentTypeCount> codecs = {
#define Component(Name) DescribeBlock<Name>(),
#include "ComponentList.txt"
#undef Component
};

} // namespace

void InstallComponentBlockCodecs()
{
    ComponentBlocks::SetCodecs(codecs);
}

} // namespace KestrinEngine
