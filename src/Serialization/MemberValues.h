// Writing and reading the registered members of a component as the pairs of its component block in a level
// or archetype file, through the type's member entries (Core/MemberTable.h): members are written kind by
// kind in the file's kind order, within a kind in table order, and every pair read is offered to every
// kind's reader, which hands it to each entry of that name whose kind accepts the value. The numeric scalar
// kinds are written in floating form (7 as 7.0) and read back only from that form; vectors are objects of
// "x", "y", "z", "w" and accept any number. The entries of the few members that go through a setter of their
// component say so themselves (MemberEntry::Load).
#pragma once

#include "Core/GameObject.h"
#include "Core/MemberEntry.h"
#include "Core/MemberTable.h"
#include "Core/MemberValue.h"
#include "Core/Messages.h"
#include "Core/VariableKind.h"

#include <rapidjson/document.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

namespace KestrinEngine {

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

// SaveMembersOfKind<Kind>: every entry of that kind, in table order.
template <VariableKind Kind, typename Writer>
void SaveMembersOfKind(Writer& writer, const GameObject& object, const void* component, const ComponentMembers& type)
{
    for (const MemberEntry& entry : type.members) {
        if (entry.kind != Kind)
            continue;
        const MemberValue held = entry.Read(component);
        const KindType<Kind>& value = ValueOfKind<Kind>(held);
        writer.Key(entry.name.c_str());
        if constexpr (Kind == VariableKind::Bool) {
            writer.Bool(value);
        } else if constexpr (Kind == VariableKind::Unsigned) {
            writer.Int(static_cast<int>(value));
        } else if constexpr (Kind == VariableKind::String) {
            writer.String(value.c_str());
        } else if constexpr (Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 || Kind == VariableKind::Vec4) {
            WriteVector(writer, value, object, entry.name);
        } else {
            WriteFinite(writer, static_cast<double>(value), object, entry.name);
        }
    }
}

// The members of the object's component of the type, kind by kind in the file's kind order.
template <typename Writer>
void SaveMembers(Writer& writer, const GameObject& object, const void* component, const ComponentMembers& type)
{
    ForEachFileKind([&]<VariableKind Kind>() { SaveMembersOfKind<Kind>(writer, object, component, type); });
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
        return "an object of numbers within range";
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

// Whether the type has an entry of that kind bearing the name.
inline bool NamesMember(const ComponentMembers& type, VariableKind kind, std::string_view name)
{
    for (const MemberEntry& entry : type.members)
        if (entry.kind == kind && entry.name == name)
            return true;
    return false;
}

// Hands the value to every entry of that kind bearing the name, as a value read from a file.
inline void LoadNamed(void* component, const ComponentMembers& type, VariableKind kind, std::string_view name,
                      const MemberValue& value)
{
    for (const MemberEntry& entry : type.members)
        if (entry.kind == kind && entry.name == name)
            entry.Load(component, value);
}

// LoadMemberOfKind<Kind>: stores the pair into every member of the type of that kind bearing its name, when
// the kind accepts the value. Refused values and unknown names are passed over; the answer tells which.
template <VariableKind Kind>
PairUse LoadMemberOfKind(void* component, const ComponentMembers& type, std::string_view name,
                         const rapidjson::Value& value)
{
    if (!NamesMember(type, Kind, name)) {
        return PairUse::NoMember;
    }
    if constexpr (Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 || Kind == VariableKind::Vec4) {
        if (!value.IsObject()) {
            return PairUse::Refused;
        }
        PairUse use = PairUse::Used;
        for (auto axis = value.MemberBegin(); axis != value.MemberEnd(); ++axis) {
            // An axis beyond the float range has no float to become: it is refused as a scalar's value is.
            if (!axis->value.IsNumber() || !(std::fabs(AnyNumber(axis->value)) <= FloatBound)) {
                use = PairUse::Refused;
                continue;
            }
            const std::string_view key = PairName(axis->name);
            const int index = key == "x" ? 0 : key == "y" ? 1 : key == "z" ? 2 : key == "w" ? 3 : -1;
            if (index < 0 || index >= KindType<Kind>::length()) {
                continue;
            }
            for (const MemberEntry& entry : type.members) {
                if (entry.kind == Kind && entry.name == name) {
                    KindType<Kind> vector = ValueOfKind<Kind>(entry.Read(component));
                    vector[index] = static_cast<float>(AnyNumber(axis->value));
                    entry.Load(component, KindValue<Kind>(vector));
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
        LoadNamed(component, type, Kind, name, KindValue<Kind>(std::move(converted)));
        return PairUse::Used;
    }
}

// LoadMember: one pair of the type's block, offered to every kind's reader in kind order. Used when a kind
// stored it; Refused when members of that name exist and none took it. `expected` then says what the first
// of them takes.
inline PairUse LoadMember(void* component, const ComponentMembers& type, std::string_view name,
                          const rapidjson::Value& value, const char** expected = nullptr)
{
    PairUse result = PairUse::NoMember;
    ForEachFileKind([&]<VariableKind Kind>() {
        const PairUse use = LoadMemberOfKind<Kind>(component, type, name, value);
        if (use == PairUse::Used) {
            result = PairUse::Used;
        } else if (use == PairUse::Refused && result == PairUse::NoMember) {
            result = PairUse::Refused;
            if (expected != nullptr) {
                *expected = AcceptedForm<Kind>();
            }
        }
    });
    return result;
}

} // namespace MemberValues
} // namespace KestrinEngine
