// How a text box's slots become the value of one matched member, per value kind, and the few members whose
// store differs: a Transform's rotation row (degrees shown, radians kept), its scale and translation rows
// (through the Transform's setters), a Sprite's frame counts (at least 1, through the sprite, which takes
// the quad of the new sheet), a SpineComponent's animation index (through the component's own setter) and
// its skeleton name (checked before the component lets go of the skeleton it shows). Only a slot the user
// edited is read; a box whose slots are all as the program showed them writes nothing.
#pragma once

#include "Core/MemberRegistry.h"
#include "Core/Transform.h"
#include "EditorUI/MemberEditing/NumberText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Graphics/SpineComponent.h"
#include "Graphics/Sprite.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <type_traits>

namespace KestrinEngine {

// The object editor's rotation rows: degrees = radians / pi x 180 and back, with pi as 3.14159.
inline constexpr float editorPi = 3.14159f;

// The degree value a Transform number row shows for a member holding radians (pi taken as 3.14159): the
// division first, then the multiplication, in the precision of the member's type, rounded to float once.
template <typename V>
float TransformDegrees(V radians)
{
    if constexpr (std::is_same_v<V, double>)
        return static_cast<float>(radians / static_cast<double>(editorPi) * static_cast<double>(180.0f));
    else
        return static_cast<float>(radians) / editorPi * 180.0f;
}

// The named skeleton replaces the one the component shows once it is known to load; otherwise the old one
// stays and the editor says why in red. Answers whether the component changed.
bool ChangeSkeleton(WidgetServices& services, SpineComponent& component, const std::string& name);

template <VariableKind Kind>
inline constexpr int vectorSlotCount = Kind == VariableKind::Vec2   ? 2
                                       : Kind == VariableKind::Vec3 ? 3
                                                                    : 4;

template <VariableKind Kind>
inline constexpr bool isVectorKind =
    Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 || Kind == VariableKind::Vec4;

// Writes the box's value into the member; answers whether it wrote.
template <typename C, VariableKind Kind>
bool StoreTextMember(EditorTextInput& box, C& component, const SerializedMember<C, Kind>& node)
{
    using Value = KindType<Kind>;
    if constexpr (isVectorKind<Kind>) {
        constexpr int count = vectorSlotCount<Kind>;
        // A box with fewer slots (a one-slot script box named like a vector member) is not this member's row.
        if (box.SlotCount() < count)
            return false;
        Value value = node.In(component);
        bool edited = false;
        for (int i = 0; i < count; ++i) {
            if (!box.Slot(i).edited)
                continue;
            value[i] = NumberTextTo<float>(ParseNumberText(box.Slot(i).text));
            edited = true;
        }
        if (!edited)
            return false;
        if constexpr (std::is_same_v<C, Transform> && Kind == VariableKind::Vec2) {
            if (node.name == "scale_") {
                component.SetScale(value);
                return true;
            }
        }
        if constexpr (std::is_same_v<C, Transform> && Kind == VariableKind::Vec3) {
            if (node.name == "translation_") {
                component.SetTranslation(value);
                return true;
            }
        }
        node.In(component) = value;
        return true;
    } else if constexpr (Kind == VariableKind::String) {
        if (!box.Slot(0).edited)
            return false;
        const std::string& text = box.Slot(0).text;
        if constexpr (std::is_same_v<C, SpineComponent>) {
            if (node.name == "atlasName_")
                return ChangeSkeleton(box.Services(), component, text);
        }
        node.In(component) = text;
        return true;
    } else {
        static_assert(std::is_arithmetic_v<Value>, "the remaining text kinds are numbers");
        if (!box.Slot(0).edited)
            return false;
        const double number = ParseNumberText(box.Slot(0).text);
        if constexpr (std::is_same_v<C, Transform> && Kind == VariableKind::Float) {
            if (node.name == "rotation_") {
                const float degrees = NumberTextTo<float>(number);
                component.SetRotation(degrees / 180.0f * editorPi);
                return true;
            }
        }
        if constexpr (std::is_same_v<C, Sprite> && Kind == VariableKind::Int) {
            // The animator divides by the column count: a sheet has at least one column and one row.
            const std::int32_t count = std::max<std::int32_t>(NumberTextTo<std::int32_t>(number), 1);
            if (node.name == "framesX") {
                component.SetFramesX(count);
                return true;
            }
            if (node.name == "framesY") {
                component.SetFramesY(count);
                return true;
            }
        }
        if constexpr (std::is_same_v<C, SpineComponent> && Kind == VariableKind::Int) {
            if (node.name == "indexOfAnimation_") {
                // A negative index reads as one past every animation, so the component refuses it.
                component.SetAnimationByIndex(static_cast<unsigned>(NumberTextTo<std::int32_t>(number)));
                return true;
            }
        }
        node.In(component) = NumberTextTo<Value>(number);
        return true;
    }
}

} // namespace KestrinEngine
