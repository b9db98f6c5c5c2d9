// The member registries and required-component lists that every component type fills at start-up.
// SerializedMemberList<C, Kind> lists the members of C of one value kind that are saved, loaded and edited;
// ComponentDependencyList<C> lists the type names of the components C needs on its object. Registration
// pushes at the front, so a walk from the head meets the entries in the reverse of registration order.
// The files, the editor's rows and its edits reach the members through the member table made from these
// lists (Core/MemberTable.h).
#pragma once

#include "Core/VariableKind.h"

#include <string>
#include <type_traits>

namespace KestrinEngine {

// One registered member: its name (the key in level files and the editor's label) and where it lives.
template <typename C, VariableKind Kind>
struct SerializedMember {
    SerializedMember* next;
    std::string name;
    KindType<Kind> C::*member;

    KindType<Kind>& In(C& component) const { return component.*member; }
    const KindType<Kind>& In(const C& component) const { return component.*member; }
};

template <typename C, VariableKind Kind>
struct SerializedMemberList {
    static inline SerializedMember<C, Kind>* head = nullptr;
};

struct ComponentDependency {
    ComponentDependency* next;
    std::string name;
};

template <typename C>
struct ComponentDependencyList {
    static inline ComponentDependency* head = nullptr;
};

// A member of C++ type M may be registered under Kind only when M is exactly the kind's C++ type (so a 32-bit
// kind is never written into a 64-bit long, nor a float member read as an int).
template <typename M, VariableKind Kind>
concept MemberOfKind = std::is_same_v<M, KindType<Kind>>;

// What a component type's static Register function receives: it adds members and requirements in the order
// they are written. Nodes live until the process ends.
template <typename C>
class ComponentRegistration {
public:
    template <VariableKind Kind, typename M>
    requires MemberOfKind<M, Kind>
    void Member(const char* name, M C::*member)
    {
        auto& head = SerializedMemberList<C, Kind>::head;
        head = new SerializedMember<C, Kind>{head, name, member};
    }

    void Requires(const char* typeName)
    {
        auto& head = ComponentDependencyList<C>::head;
        head = new ComponentDependency{head, typeName};
    }
};

// Copies every registered member of every kind from one component to another of the same type.
template <typename C>
void CopyRegisteredMembers(C& to, const C& from)
{
    ForEachVariableKind([&]<VariableKind Kind>() {
        for (auto* node = SerializedMemberList<C, Kind>::head; node; node = node->next)
            node->In(to) = node->In(from);
    });
}

} // namespace KestrinEngine
