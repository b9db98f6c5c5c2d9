// The order in which a text box's commit runs its member setters: component by component in component-list
// order and, within a component, the ten text kinds int, float, double, long, short, unsigned, string, vec2,
// vec3, vec4 (check boxes and choosers set the bool and sound-cue kinds themselves).
#pragma once

#include "Core/VariableKind.h"
#include "Game/ComponentList.h"

namespace KestrinEngine {

inline constexpr int textCommitKindCount = 10;

// Calls visit.template operator()<Kind>() for the ten text kinds, in commit order.
template <typename Visitor>
void ForEachTextCommitKind(Visitor&& visit)
{
    visit.template operator()<VariableKind::Int>();
    visit.template operator()<VariableKind::Float>();
    visit.template operator()<VariableKind::Double>();
    visit.template operator()<VariableKind::Long>();
    visit.template operator()<VariableKind::Short>();
    visit.template operator()<VariableKind::Unsigned>();
    visit.template operator()<VariableKind::String>();
    visit.template operator()<VariableKind::Vec2>();
    visit.template operator()<VariableKind::Vec3>();
    visit.template operator()<VariableKind::Vec4>();
}

// Calls visit.template operator()<C, Kind>() for the 260 setters, in commit order.
template <typename Visitor>
void ForEachTextCommitSetter(Visitor&& visit)
{
    ForEachComponentType([&]<typename C>() {
        ForEachTextCommitKind([&]<VariableKind Kind>() { visit.template operator()<C, Kind>(); });
    });
}

} // namespace KestrinEngine
