// The component blocks of an object entry in a level or archetype file: one block per component of the
// component list that the object holds, keyed by the type's name, holding the component's registered
// members. Saving walks the list in order; loading builds the named type with its constructor, stores it in
// the object's slot (the component it replaces is deleted) and reads the block's pairs into it.
#pragma once

#include "Core/ComponentIncludes.h"
#include "Core/ComponentList.h"
#include "Core/GameObject.h"
#include "Serialization/MemberValues.h"

#include <rapidjson/document.h>

#include <string_view>
#include <type_traits>

namespace KestrinEngine::ComponentBlocks {

// SaveComponent<C>: C's block, when the object holds a C.
template <typename C, typename Writer>
void SaveComponent(Writer& writer, const GameObject& object)
{
    const C* component = object.GetComponent<C>();
    if (component == nullptr) {
        return;
    }
    writer.Key(ComponentTypeName<C>::value);
    writer.StartObject();
    MemberValues::SaveMembers<C>(writer, object, *component);
    writer.EndObject();
}

// Every block of the object, in component list order.
template <typename Writer>
void SaveComponents(Writer& writer, const GameObject& object)
{
    ForEachComponentType([&]<typename C>() { SaveComponent<C>(writer, object); });
}

// LoadComponent<C>: when the key is C's type name, builds a new C for the object, stores it in C's slot and
// reads the block into it. A block that is not an object still makes the component, with its defaults.
template <typename C>
bool LoadComponent(GameObject& object, std::string_view key, const rapidjson::Value& block)
{
    if (key != ComponentTypeName<C>::value) {
        return false;
    }
    C* component = new C(&object);
    object.StoreComponent(TypeId<C>::id, component);
    if (!block.IsObject()) {
        return true;
    }
    for (auto pair = block.MemberBegin(); pair != block.MemberEnd(); ++pair) {
        const std::string_view name = MemberValues::PairName(pair->name);
        // A skeleton's animation index only means something for the skeleton the block names, which
        // its later "atlasName_" pair attaches: apply it after the rest of the block.
        if (std::is_same_v<C, SpineComponent> && name == "indexOfAnimation_") {
            continue;
        }
        MemberValues::LoadMember(*component, name, pair->value);
    }
    if constexpr (std::is_same_v<C, SpineComponent>) {
        for (auto pair = block.MemberBegin(); pair != block.MemberEnd(); ++pair) {
            if (MemberValues::PairName(pair->name) == "indexOfAnimation_") {
                MemberValues::LoadMember(*component, "indexOfAnimation_", pair->value);
            }
        }
    }
    return true;
}

// The block of the one listed type whose name is the key; false when the key names none of them.
inline bool LoadComponentBlock(GameObject& object, std::string_view key, const rapidjson::Value& block)
{
    return AnyType(ComponentTypes{}, [&]<typename C>() { return LoadComponent<C>(object, key, block); });
}

} // namespace KestrinEngine::ComponentBlocks
