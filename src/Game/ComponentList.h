// The component list as C++: every type named in "ComponentList.txt" (one Component(<Name>) line per type)
// declared, with its type name and its place in the compile-time list ComponentTypes. Adding a line there,
// the class and its include in Game/ComponentIncludes.h is all a new component type needs. Only the
// composition root (src/Game) and the tests see the list; the layers below reach the listed types through
// the tables the root installs (Core/ComponentDescriptor.h, Serialization/ComponentBlocks.h).
#pragma once

#include "Core/TypeList.h"

#include <string>

namespace KestrinEngine {

template <typename C>
struct ComponentTypeName;

#define Component(Name)                                                                                                \
    class Name;                                                                                                        \
    template <>                                                                                                        \
    struct ComponentTypeName<Name> {                                                                                   \
        static constexpr const char* value = #Name;                                                                    \
    };
#include "Game/ComponentList.txt"
#undef Component

namespace Detail {
struct ComponentListStart;
}

// The types of the component list, in list order.
using ComponentTypes = DropFirstType<TypeList<Detail::ComponentListStart
#define Component(Name) , Name
#include "Game/ComponentList.txt"
#undef Component
                                              >>::type;

inline constexpr int componentTypeCount = static_cast<int>(ComponentTypes::size);

template <typename C>
inline constexpr bool isListedComponent = TypeListContains<ComponentTypes, C>::value;

// The type's name as the component list spells it ("Transform", "Sprite", ... "CreditsSpawner").
template <typename C>
std::string GetComponentTypeName()
{
    return ComponentTypeName<C>::value;
}

// Calls visit.template operator()<C>() for every type of the component list, in list order.
template <typename Visitor>
void ForEachComponentType(Visitor&& visit)
{
    ForEachType(ComponentTypes{}, visit);
}

} // namespace KestrinEngine
