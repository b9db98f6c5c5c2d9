// Writing and reading the registered members of a component as the pairs of its component block in a level
// or archetype file. One writer and one reader per component type and value kind, generated from the member
// registries: members are written kind by kind in the file's kind order, within a kind in list order, and
// every pair read is offered to every kind's reader, which stores it into each member of that name whose
// kind accepts the value. The numeric scalar kinds are written in floating form (7 as 7.0) and read back only
// from that form; vectors are objects of "x", "y", "z", "w" and accept any number. A few members go through
// a setter of their component instead of a plain store (textures, shaders, fonts, skeletons, sheet grids).
#pragma once

#include "Core/GameObject.h"
#include "Core/MemberRegistry.h"
#include "Core/Messages.h"
#include "Core/VariableKind.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

namespace KestrinEngine {

class ParticleSystem;
class SpineComponent;
class Sprite;
class SpriteText;

namespace MemberValues {

// The kinds in the order in which a component block holds them. The registries have no lists for the
// file format's UnsignedLong, UnsignedShort and CharPointer kinds, which no component registers.
template <typename Visitor>
void ForEachFileKind(Visitor&& visit)
{
    visit.template operator()<VariableKind::Int>();
    visit.template operator()<VariableKind::Float>();
    visit.template operator()<VariableKind::Double>();
    visit.template operator()<VariableKind::Bool>();
    visit.template operator()<VariableKind::Short>();
    visit.template operator()<VariableKind::Long>();
    visit.template operator()<VariableKind::Unsigned>();
    visit.template operator()<VariableKind::String>();
    visit.template operator()<VariableKind::Vec2>();
    visit.template operator()<VariableKind::Vec3>();
    visit.template operator()<VariableKind::Vec4>();
}

inline constexpr double FloatBound = 3.4028234e38;

// A name from the file compared as the text before its first NUL, exactly and case-sensitively.
inline std::string_view PairName(const rapidjson::Value& name)
{
    return std::string_view(name.GetString());
}

// Writes a floating value; JSON has no form for NaN or an infinity, so those become 0.0 with a warning
// that names the object and member, and the file stays readable.
template <typename Writer>
void WriteFinite(Writer& writer, double value, const GameObject& object, const std::string& member)
{
    if (!std::isfinite(value)) {
        LogMessage("Saving \"" + object.GetName() + "\": " + member + " is not a finite number and is saved as 0.0",
                   Warning);
        value = 0.0;
    }
    writer.Double(value);
}

template <typename Writer, typename Vector>
void WriteVector(Writer& writer, const Vector& vector, const GameObject& object, const std::string& member)
{
    static const char* const axes[] = {"x", "y", "z", "w"};
    writer.StartObject();
    for (int axis = 0; axis < Vector::length(); ++axis) {
        writer.Key(axes[axis]);
        WriteFinite(writer, static_cast<double>(vector[axis]), object, member + "." + axes[axis]);
    }
    writer.EndObject();
}

// SaveMembersOfKind<C, Kind>: every member of C's list of that kind, from the head of the list.
template <typename C, VariableKind Kind, typename Writer>
void SaveMembersOfKind(Writer& writer, const GameObject& object, const C& component)
{
    for (const auto* node = SerializedMemberList<C, Kind>::head; node != nullptr; node = node->next) {
        const auto& value = node->In(component);
        writer.Key(node->name.c_str());
        if constexpr (Kind == VariableKind::Bool) {
            writer.Bool(value);
        } else if constexpr (Kind == VariableKind::Unsigned) {
            writer.Int(static_cast<int>(value));
        } else if constexpr (Kind == VariableKind::String) {
            writer.String(value.c_str());
        } else if constexpr (Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 || Kind == VariableKind::Vec4) {
            WriteVector(writer, value, object, node->name);
        } else {
            WriteFinite(writer, static_cast<double>(value), object, node->name);
        }
    }
}

template <typename C, typename Writer>
void SaveMembers(Writer& writer, const GameObject& object, const C& component)
{
    ForEachFileKind([&]<VariableKind Kind>() { SaveMembersOfKind<C, Kind>(writer, object, component); });
}

// The truncation of a double to a signed 32-bit integer; -2147483648 outside that range.
inline std::int32_t TruncateToInt32(double value)
{
    const double truncated = std::trunc(value);
    if (!(truncated >= -2147483648.0 && truncated <= 2147483647.0)) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(truncated);
}

// The low 32 bits of the double truncated to a signed 64-bit integer; 0 beyond that range.
inline std::uint32_t TruncateToUint32(double value)
{
    const double truncated = std::trunc(value);
    if (!(truncated > -9223372036854775808.0 && truncated < 9223372036854775808.0)) {
        return 0;
    }
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(truncated)));
}

// The number of a parsed value in the first form it holds; integers are exact or rounded to a double.
inline double AnyNumber(const rapidjson::Value& value)
{
    return value.GetDouble();
}

// The members whose value goes to a setter of their component. Each setter is used once the component
// has it; until then the value is stored like any other member.
template <typename C>
bool ApplyIntSetter(C& component, std::string_view name, std::int32_t value)
{
    if constexpr (std::is_same_v<C, Sprite>) {
        if (name == "framesX" || name == "framesY") {
            (name == "framesX" ? component.framesX : component.framesY) = value;
            if constexpr (requires { component.SetFrames(component.framesX, component.framesY); }) {
                component.SetFrames(component.framesX, component.framesY);
            }
            return true;
        }
    }
    if constexpr (std::is_same_v<C, SpineComponent>) {
        if (name == "indexOfAnimation_") {
            if constexpr (requires { component.SetAnimationByIndex(value); }) {
                component.SetAnimationByIndex(value);
            } else {
                component.indexOfAnimation_ = value;
            }
            return true;
        }
    }
    return false;
}

template <typename C>
bool ApplyStringSetter(C& component, std::string_view name, const std::string& text)
{
    if constexpr (std::is_same_v<C, Sprite>) {
        if (name == "textureFileName_" || name == "shaderFile_") {
            if (text.empty()) {
                return true;
            }
            if (name == "textureFileName_") {
                if constexpr (requires { component.SetTexture(text); }) {
                    component.SetTexture(text);
                } else {
                    component.textureFileName_ = text;
                }
            } else {
                if constexpr (requires { component.SetShader(text); }) {
                    component.SetShader(text);
                } else {
                    component.shaderFile_ = text;
                }
            }
            return true;
        }
    }
    if constexpr (std::is_same_v<C, ParticleSystem>) {
        if (name == "texture_") {
            if constexpr (requires { component.SetTexture(text); }) {
                component.SetTexture(text);
            } else {
                component.texture_ = text;
            }
            return true;
        }
    }
    if constexpr (std::is_same_v<C, SpineComponent>) {
        if (name == "atlasName_") {
            if constexpr (requires { component.SetSpineData(text); }) {
                component.SetSpineData(text);
            } else if (!text.empty() && text != "None") {
                component.atlasName_ = text;
            }
            return true;
        }
    }
    if constexpr (std::is_same_v<C, SpriteText>) {
        if (name == "fontFace_") {
            if constexpr (requires { component.SetFont(text); }) {
                component.SetFont(text);
            } else {
                component.fontFace_ = text;
            }
            return true;
        }
    }
    return false;
}

// What became of a pair offered to a kind's reader, or to every kind's (LoadMember).
enum class PairUse {
    NoMember, // no member of that name
    Used, // stored into the members of that name
    Refused, // a member has that name, but its kind does not take the value (or part of it)
};

// What a kind's reader takes, as a message names it.
template <VariableKind Kind>
constexpr const char* AcceptedForm()
{
    if constexpr (Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 || Kind == VariableKind::Vec4) {
        return "an object of numbers";
    } else if constexpr (Kind == VariableKind::Bool) {
        return "true or false";
    } else if constexpr (Kind == VariableKind::String) {
        return "a string";
    } else if constexpr (Kind == VariableKind::Unsigned) {
        return "a whole number";
    } else {
        return "a number with a fraction or an exponent, within range";
    }
}

// LoadMemberOfKind<C, Kind>: stores the pair into every member of C of that kind bearing its name, when the
// kind accepts the value. Refused values and unknown names are passed over; the answer tells which.
template <typename C, VariableKind Kind>
PairUse LoadMemberOfKind(C& component, std::string_view name, const rapidjson::Value& value)
{
    auto* node = SerializedMemberList<C, Kind>::head;
    bool named = false;
    for (auto* member = node; member != nullptr && !named; member = member->next) {
        named = member->name == name;
    }
    if (!named) {
        return PairUse::NoMember;
    }
    if constexpr (Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 || Kind == VariableKind::Vec4) {
        if (!value.IsObject()) {
            return PairUse::Refused;
        }
        PairUse use = PairUse::Used;
        for (auto axis = value.MemberBegin(); axis != value.MemberEnd(); ++axis) {
            if (!axis->value.IsNumber()) {
                use = PairUse::Refused;
                continue;
            }
            const std::string_view key = PairName(axis->name);
            const int index = key == "x" ? 0 : key == "y" ? 1 : key == "z" ? 2 : key == "w" ? 3 : -1;
            if (index < 0 || index >= KindType<Kind>::length()) {
                continue;
            }
            for (auto* member = node; member != nullptr; member = member->next) {
                if (member->name == name) {
                    member->In(component)[index] = static_cast<float>(AnyNumber(axis->value));
                }
            }
        }
        return use;
    } else {
        KindType<Kind> converted{};
        if constexpr (Kind == VariableKind::Bool) {
            if (!value.IsBool()) {
                return PairUse::Refused;
            }
            converted = value.GetBool();
        } else if constexpr (Kind == VariableKind::String) {
            if (!value.IsString()) {
                return PairUse::Refused;
            }
            converted = std::string(value.GetString());
        } else if constexpr (Kind == VariableKind::Unsigned) {
            // Written as plain integers; the floating form is read as well.
            if (value.IsDouble()) {
                converted = TruncateToUint32(value.GetDouble());
            } else if (value.IsInt64()) {
                converted = static_cast<std::uint32_t>(static_cast<std::uint64_t>(value.GetInt64()));
            } else if (value.IsUint64()) {
                converted = static_cast<std::uint32_t>(value.GetUint64());
            } else {
                return PairUse::Refused;
            }
        } else if constexpr (Kind == VariableKind::Float) {
            if (!value.IsDouble() || !(std::fabs(value.GetDouble()) <= FloatBound)) {
                return PairUse::Refused;
            }
            converted = static_cast<float>(value.GetDouble());
        } else if constexpr (Kind == VariableKind::Double) {
            if (!value.IsDouble()) {
                return PairUse::Refused;
            }
            converted = value.GetDouble();
        } else if constexpr (Kind == VariableKind::Short) {
            if (!value.IsDouble()) {
                return PairUse::Refused;
            }
            converted = static_cast<std::int16_t>(
                static_cast<std::uint16_t>(static_cast<std::uint32_t>(TruncateToInt32(value.GetDouble())) & 0xFFFFu));
        } else if constexpr (Kind == VariableKind::Int || Kind == VariableKind::Long) {
            if (!value.IsDouble()) {
                return PairUse::Refused;
            }
            converted = TruncateToInt32(value.GetDouble());
        } else {
            return PairUse::Refused;
        }
        for (auto* member = node; member != nullptr; member = member->next) {
            if (member->name != name) {
                continue;
            }
            if constexpr (Kind == VariableKind::Int) {
                if (ApplyIntSetter(component, name, converted)) {
                    continue;
                }
            }
            if constexpr (Kind == VariableKind::String) {
                if (ApplyStringSetter(component, name, converted)) {
                    continue;
                }
            }
            member->In(component) = converted;
        }
        return PairUse::Used;
    }
}

// LoadMember<C>: one pair of C's block, offered to every kind's reader in kind order. Used when a kind
// stored it; Refused when members of that name exist and none took it. `expected` then says what the first
// of them takes.
template <typename C>
PairUse LoadMember(C& component, std::string_view name, const rapidjson::Value& value, const char** expected = nullptr)
{
    PairUse result = PairUse::NoMember;
    ForEachFileKind([&]<VariableKind Kind>() {
        if constexpr (Kind != VariableKind::SoundCue) {
            const PairUse use = LoadMemberOfKind<C, Kind>(component, name, value);
            if (use == PairUse::Used) {
                result = PairUse::Used;
            } else if (use == PairUse::Refused && result == PairUse::NoMember) {
                result = PairUse::Refused;
                if (expected != nullptr) {
                    *expected = AcceptedForm<Kind>();
                }
            }
        }
    });
    return result;
}

} // namespace MemberValues
} // namespace KestrinEngine
