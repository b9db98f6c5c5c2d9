// MemberEntry: one registered member of one component type as every user of members meets it: the level and
// archetype files, the editor's rows, its text commit and its check boxes. It holds the member's name (the key
// in files and the label of its row), its kind, and how to read and write the member on a component of its
// type without naming the type. Most members are plain stores. The few that go through a setter of their
// component (textures, shaders, fonts, skeletons, sheet grids, a Transform's rotation, scale and
// translation) carry that difference in their entry, written once where the component types are known
// (Game/ComponentMemberTable.cpp): what a value read from a file does, what a value edited in the editor
// does, whether the editor shows the member in degrees, and whether a block applies it after its other pairs.
#pragma once

#include "Core/MemberValue.h"
#include "Core/VariableKind.h"

#include <string>

namespace KestrinEngine {

class GameObject;

struct MemberEntry {
    // A component is passed untyped: the entry's functions know its type. The table serves every type that
    // registers members, components and the tests' own holders alike.
    using LoadFunction = void (*)(void* component, const MemberEntry& entry, const MemberValue& value);
    using EditFunction = bool (*)(void* component, const MemberEntry& entry, const MemberValue& value,
                                  std::string& refusal);

    // The type's name, as the component list spells it.
    std::string component;
    std::string name;
    VariableKind kind = VariableKind::Int;
    // The member's registry node (Core/MemberRegistry.h).
    const void* node = nullptr;
    // The object's component of the entry's type, or null.
    void* (*find)(const GameObject& object) = nullptr;
    MemberValue (*read)(const void* component, const void* node) = nullptr;
    void (*store)(void* component, const void* node, const MemberValue& value) = nullptr;

    // The special cases; null where the plain store serves.
    LoadFunction load = nullptr;
    EditFunction edit = nullptr;
    // The editor shows and takes the member in degrees; it holds radians.
    bool shownInDegrees = false;
    // A block applies the member's pair after its other pairs (a value that means something only once the
    // others are in place).
    bool loadedLast = false;

    void* In(const GameObject& object) const { return find(object); }
    MemberValue Read(const void* component) const { return read(component, node); }
    void Store(void* component, const MemberValue& value) const { store(component, node, value); }
    // A value read from a level or archetype file.
    void Load(void* component, const MemberValue& value) const;
    // A value the user edited. False when the component kept what it held; `refusal` then says why, when there
    // is something to tell.
    bool Edit(void* component, const MemberValue& value, std::string& refusal) const;
};

} // namespace KestrinEngine
