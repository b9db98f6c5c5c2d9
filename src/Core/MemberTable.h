// MemberTable: the member entries (Core/MemberEntry.h) of every type that registers members, one
// ComponentMembers per type. The composition root builds the listed types' entries once from the component
// list, with their special cases, and installs them at start-up (Game/ComponentMemberTable.h); a type
// outside the list (a test's own holder) gets plain entries the first time MembersOf asks for it. Within a
// type the entries stand in VariableKind order and, within a kind, as the registry walk meets them (from
// the head). The table is written once at start-up and read afterwards; it takes no lock.
#pragma once

#include "Core/Component.h"
#include "Core/GameObject.h"
#include "Core/MemberEntry.h"
#include "Core/MemberRegistry.h"

#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace KestrinEngine {

struct ComponentMembers {
    std::string name;
    std::vector<MemberEntry> members;
};

namespace Detail {
// Keeps the entries of a type outside the installed table for the rest of the process and returns them.
const ComponentMembers& AdoptComponentMembers(ComponentMembers members);
} // namespace Detail

// The plain entry of one registry node of C.
template <typename C, VariableKind Kind>
MemberEntry PlainMemberEntry(const std::string& typeName, const SerializedMember<C, Kind>& node)
{
    using Node = SerializedMember<C, Kind>;
    MemberEntry entry;
    entry.component = typeName;
    entry.name = node.name;
    entry.kind = Kind;
    entry.node = &node;
    entry.find = [](const GameObject& object) -> void* {
        if constexpr (std::is_base_of_v<Component, C>)
            return object.template GetComponent<C>();
        else
            return nullptr;
    };
    entry.read = [](const void* component, const void* member) {
        return KindValue<Kind>(static_cast<const Node*>(member)->In(*static_cast<const C*>(component)));
    };
    entry.store = [](void* component, const void* member, const MemberValue& value) {
        static_cast<const Node*>(member)->In(*static_cast<C*>(component)) = ValueOfKind<Kind>(value);
    };
    return entry;
}

// The plain entries of C's registries, in table order.
template <typename C>
ComponentMembers BuildComponentMembers(const std::string& typeName)
{
    ComponentMembers built{typeName, {}};
    ForEachVariableKind([&]<VariableKind Kind>() {
        for (const auto* node = SerializedMemberList<C, Kind>::head; node; node = node->next)
            built.members.push_back(PlainMemberEntry<C, Kind>(typeName, *node));
    });
    return built;
}

// Installs the listed types' entries, in list order; they must live until the process ends.
void InstallMemberTable(std::span<const ComponentMembers> listed);

// The installed entries, in list order.
std::span<const ComponentMembers> ListedComponentMembers();

// The entries of the type of that name: an installed type, or one MembersOf has built; null for none.
const ComponentMembers* FindComponentMembers(std::string_view typeName);

// The first entry of that type and member name in table order; null for none.
const MemberEntry* FindMemberEntry(std::string_view typeName, std::string_view memberName);

// C's entries: the installed ones for a listed type, else plain entries built from C's registries the first
// time they are asked for (after C has registered its members).
template <typename C>
const ComponentMembers& MembersOf(const std::string& typeName)
{
    if (const ComponentMembers* found = FindComponentMembers(typeName))
        return *found;
    return Detail::AdoptComponentMembers(BuildComponentMembers<C>(typeName));
}

} // namespace KestrinEngine
