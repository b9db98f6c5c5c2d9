// How a text box's slots become the value of the member its row holds, per value kind. Only a slot the user
// edited is read; a box whose slots are all as the program showed them writes nothing. The value goes to the
// member's entry as an edit (MemberEntry::Edit), which carries the members whose store differs (a
// Transform's scale and translation through its setters, a Sprite's frame counts of at least 1, a
// SpineComponent's animation index and skeleton name through the component); a member shown in degrees (a
// Transform's rotation) is typed in degrees and kept in radians.
#pragma once

#include "Core/MemberEntry.h"
#include "Core/MemberValue.h"
#include "EditorUI/MemberEditing/NumberText.h"
#include "EditorUI/Widgets/EditorTextInput.h"

#include <optional>
#include <string>
#include <type_traits>

namespace KestrinEngine {

// The object editor's rotation rows: degrees = radians / pi x 180 and back, with pi as 3.14159.
inline constexpr float editorPi = 3.14159f;

// The degree value a number row shows for a member holding radians (pi taken as 3.14159): the division
// first, then the multiplication, in the precision of the member's type, rounded to float once.
template <typename V>
float TransformDegrees(V radians)
{
    if constexpr (std::is_same_v<V, double>)
        return static_cast<float>(radians / static_cast<double>(editorPi) * static_cast<double>(180.0f));
    else
        return static_cast<float>(radians) / editorPi * 180.0f;
}

template <VariableKind Kind>
inline constexpr int vectorSlotCount = Kind == VariableKind::Vec2   ? 2
                                       : Kind == VariableKind::Vec3 ? 3
                                                                    : 4;

template <VariableKind Kind>
inline constexpr bool isVectorKind =
    Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 || Kind == VariableKind::Vec4;

// The kinds a text box edits: all but sound cues and booleans, which choosers and check boxes set.
template <VariableKind Kind>
inline constexpr bool isTextKind = Kind != VariableKind::SoundCue&& Kind != VariableKind::Bool;

// The value the box's edited slots give a member of kind Kind that holds `held`; none when the box has no
// edited slot for it, or fewer slots than the member (a one-slot box named like a vector member).
template <VariableKind Kind>
std::optional<MemberValue> TextMemberValue(const EditorTextInput& box, const MemberEntry& member,
                                           const MemberValue& held)
{
    using Value = KindType<Kind>;
    if constexpr (isVectorKind<Kind>) {
        constexpr int count = vectorSlotCount<Kind>;
        if (box.SlotCount() < count)
            return std::nullopt;
        Value value = ValueOfKind<Kind>(held);
        bool edited = false;
        for (int i = 0; i < count; ++i) {
            if (!box.Slot(i).edited)
                continue;
            value[i] = NumberTextTo<float>(ParseNumberText(box.Slot(i).text));
            edited = true;
        }
        if (!edited)
            return std::nullopt;
        return KindValue<Kind>(value);
    } else if constexpr (Kind == VariableKind::String) {
        if (!box.Slot(0).edited)
            return std::nullopt;
        return KindValue<Kind>(box.Slot(0).text);
    } else {
        static_assert(std::is_arithmetic_v<Value>, "the remaining text kinds are numbers");
        if (!box.Slot(0).edited)
            return std::nullopt;
        const double number = ParseNumberText(box.Slot(0).text);
        if constexpr (std::is_floating_point_v<Value>) {
            if (member.shownInDegrees) {
                const float degrees = NumberTextTo<float>(number);
                return KindValue<Kind>(static_cast<Value>(degrees / 180.0f * editorPi));
            }
        }
        return KindValue<Kind>(NumberTextTo<Value>(number));
    }
}

// Writes the box's value into the member of the component; answers whether it wrote. `refusal` says why a
// component kept what it held, when there is something to tell.
inline bool StoreTextMember(const EditorTextInput& box, const MemberEntry& member, void* component,
                            std::string& refusal)
{
    bool written = false;
    VisitKind(member.kind, [&]<VariableKind Kind>() {
        if constexpr (isTextKind<Kind>) {
            if (const auto value = TextMemberValue<Kind>(box, member, member.Read(component)))
                written = member.Edit(component, *value, refusal);
        }
    });
    return written;
}

} // namespace KestrinEngine
