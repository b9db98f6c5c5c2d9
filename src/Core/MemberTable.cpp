// The installed member table and the entries of the types outside it.
#include "Core/MemberTable.h"

#include <deque>

namespace KestrinEngine {

namespace {

// Written once at start-up, before any file is read or any row is built.
std::span<const ComponentMembers> installed;

// The types outside the list, in the order they were first asked for; a deque keeps their addresses.
std::deque<ComponentMembers>& Adopted()
{
    static std::deque<ComponentMembers> adopted;
    return adopted;
}

} // namespace

namespace Detail {

const ComponentMembers& AdoptComponentMembers(ComponentMembers members)
{
    return Adopted().emplace_back(std::move(members));
}

} // namespace Detail

void InstallMemberTable(std::span<const ComponentMembers> listed)
{
    installed = listed;
}

std::span<const ComponentMembers> ListedComponentMembers()
{
    return installed;
}

const ComponentMembers* FindComponentMembers(std::string_view typeName)
{
    for (const ComponentMembers& type : installed)
        if (type.name == typeName)
            return &type;
    for (const ComponentMembers& type : Adopted())
        if (type.name == typeName)
            return &type;
    return nullptr;
}

const MemberEntry* FindMemberEntry(std::string_view typeName, std::string_view memberName)
{
    const ComponentMembers* type = FindComponentMembers(typeName);
    if (!type)
        return nullptr;
    for (const MemberEntry& entry : type->members)
        if (entry.name == memberName)
            return &entry;
    return nullptr;
}

} // namespace KestrinEngine
