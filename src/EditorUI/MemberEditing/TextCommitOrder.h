// The order in which a text box's commit runs its member setters: component by component in component-list
// order and, within a component, the ten text kinds int, float, double, long, short, unsigned, string, vec2,
// vec3, vec4 (check boxes and choosers set the bool and sound-cue kinds themselves).
#pragma once

#include "Core/VariableKind.h"
#include "Game/ComponentList.h"

namespace KestrinEngine {

inline constexpr int textCommitKindCount = 10;

// Calls visit.template operator()<Kind>() for the ten text kinds, in commit order: the declaration order
// without the two kinds that have no text box (sound cues and booleans).
template <typename Visitor>
void ForEachTextCommitKind(Visitor&& visit)
{
    ForEachVariableKind([&]<VariableKind Kind>() {
        if constexpr (Kind != VariableKind::SoundCue && Kind != VariableKind::Bool)
            visit.template operator()<Kind>();
    });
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
