// MemberValue: the value of one registered member whatever its kind, as the member table (Core/MemberTable.h)
// reads and writes it. The alternative at index k holds the C++ type of the k-th VariableKind, so Int and
// Long, which share one C++ type, stay two alternatives and a value always says which kind it is.
#pragma once

#include "Core/VariableKind.h"

#include <cstddef>
#include <utility>
#include <variant>

namespace KestrinEngine {

namespace Detail {
template <std::size_t... Index>
auto KindVariant(std::index_sequence<Index...>) -> std::variant<KindType<static_cast<VariableKind>(Index)>...>;
} // namespace Detail

using MemberValue = decltype(Detail::KindVariant(std::make_index_sequence<variableKindCount>{}));

// A value of kind Kind.
template <VariableKind Kind>
MemberValue KindValue(KindType<Kind> value)
{
    return MemberValue(std::in_place_index<static_cast<std::size_t>(Kind)>, std::move(value));
}

// The value held as kind Kind; the value must be of that kind.
template <VariableKind Kind>
const KindType<Kind>& ValueOfKind(const MemberValue& value)
{
    return std::get<static_cast<std::size_t>(Kind)>(value);
}

inline VariableKind KindOf(const MemberValue& value)
{
    return static_cast<VariableKind>(value.index());
}

// Calls visit.template operator()<Kind>() with the kind known at run time as a compile-time one.
template <typename Visitor>
void VisitKind(VariableKind kind, Visitor&& visit)
{
    ForEachVariableKind([&]<VariableKind Kind>() {
        if (Kind == kind)
            visit.template operator()<Kind>();
    });
}

} // namespace KestrinEngine
