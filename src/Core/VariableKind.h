// The value kinds of registered component members and the C++ type that holds each kind.
// A member registration checks at compile time that the member's type is its kind's type.
#pragma once

#include "Core/SoundCueView.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace KestrinEngine {

enum class VariableKind : int {
    SoundCue,
    Int,
    Float,
    Double,
    Bool,
    Long,
    Short,
    Unsigned,
    String,
    Vec2,
    Vec3,
    Vec4,
};

inline constexpr int variableKindCount = 12;

template <VariableKind Kind>
struct KindTypeOf;

template <>
struct KindTypeOf<VariableKind::SoundCue> {
    using type = SoundCueView*;
};
template <>
struct KindTypeOf<VariableKind::Int> {
    using type = std::int32_t;
};
template <>
struct KindTypeOf<VariableKind::Float> {
    using type = float;
};
template <>
struct KindTypeOf<VariableKind::Double> {
    using type = double;
};
template <>
struct KindTypeOf<VariableKind::Bool> {
    using type = bool;
};
// Long is a 32-bit kind: stored files and the editor treat it as a 32-bit integer on every platform.
template <>
struct KindTypeOf<VariableKind::Long> {
    using type = std::int32_t;
};
template <>
struct KindTypeOf<VariableKind::Short> {
    using type = std::int16_t;
};
template <>
struct KindTypeOf<VariableKind::Unsigned> {
    using type = std::uint32_t;
};
template <>
struct KindTypeOf<VariableKind::String> {
    using type = std::string;
};
template <>
struct KindTypeOf<VariableKind::Vec2> {
    using type = glm::vec2;
};
template <>
struct KindTypeOf<VariableKind::Vec3> {
    using type = glm::vec3;
};
template <>
struct KindTypeOf<VariableKind::Vec4> {
    using type = glm::vec4;
};

template <VariableKind Kind>
using KindType = typename KindTypeOf<Kind>::type;

// The kind's name as the registry dump and messages spell it ("Int", "Vec3", ...).
const char* VariableKindName(VariableKind kind);

// Calls visit.template operator()<Kind>() for the twelve kinds, in declaration order.
template <typename Visitor>
void ForEachVariableKind(Visitor&& visit)
{
    visit.template operator()<VariableKind::SoundCue>();
    visit.template operator()<VariableKind::Int>();
    visit.template operator()<VariableKind::Float>();
    visit.template operator()<VariableKind::Double>();
    visit.template operator()<VariableKind::Bool>();
    visit.template operator()<VariableKind::Long>();
    visit.template operator()<VariableKind::Short>();
    visit.template operator()<VariableKind::Unsigned>();
    visit.template operator()<VariableKind::String>();
    visit.template operator()<VariableKind::Vec2>();
    visit.template operator()<VariableKind::Vec3>();
    visit.template operator()<VariableKind::Vec4>();
}

} // namespace KestrinEngine
