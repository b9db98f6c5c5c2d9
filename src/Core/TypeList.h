// A compile-time list of types and a walk over it: the per-type families (component types, event types)
// are written once as a template and run for every type of a list, in list order.
#pragma once

#include <cstddef>
#include <type_traits>

namespace KestrinEngine {

template <typename... Types>
struct TypeList {
    static constexpr std::size_t size = sizeof...(Types);
};

// Calls visit.template operator()<T>() for every T of the list, in order.
template <typename... Types, typename Visitor>
void ForEachType(TypeList<Types...>, Visitor&& visit)
{
    (visit.template operator()<Types>(), ...);
}

// Like ForEachType, but stops at the first type for which the visitor answers true; answers whether one did.
template <typename... Types, typename Visitor>
bool AnyType(TypeList<Types...>, Visitor&& visit)
{
    return (visit.template operator()<Types>() || ...);
}

// Drops the first type of a list; lets an X-macro list start with a placeholder and a comma before each entry.
template <typename List>
struct DropFirstType;

template <typename First, typename... Rest>
struct DropFirstType<TypeList<First, Rest...>> {
    using type = TypeList<Rest...>;
};

template <typename List, typename T>
struct TypeListContains;

template <typename... Types, typename T>
struct TypeListContains<TypeList<Types...>, T> {
    static constexpr bool value = (std::is_same_v<Types, T> || ...);
};

} // namespace KestrinEngine
