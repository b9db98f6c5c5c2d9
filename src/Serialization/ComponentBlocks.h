// The component blocks of an object entry in a level or archetype file: one block per component of the
// component list that the object holds, keyed by the type's name, holding the component's registered
// members. Saving walks the list in order; loading builds the named type with its constructor, stores it in
// the object's slot (the component it replaces is deleted) and reads the block's pairs into it.
//
// The block of one type is written once, as the templates SaveComponent and LoadComponent; the composition
// root instantiates them for every listed type (Game/ComponentBlockCodecs.cpp) and installs the table that
// SaveComponents and LoadComponentBlock walk.
#pragma once

#include "Core/GameObject.h"
#include "Core/TypeId.h"
#include "Serialization/MemberTypeReport.h"
#include "Serialization/MemberValues.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <span>
#include <string_view>
#include <type_traits>

namespace KestrinEngine::ComponentBlocks {

// The writer of level and archetype files (LevelSerializer::Writer).
using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// One listed type's block: its key, its writer and its reader.
struct Codec {
    const char* name;
    // C's block, when the object holds a C.
    void (*save)(Writer& writer, const GameObject& object);
    // Builds a new C for the object, stores it in C's slot and reads the block into it; pairs of the wrong
    // type go to the report, when there is one.
    void (*load)(GameObject& object, const rapidjson::Value& block, MemberTypeReport* types);
};

// SaveComponent<C>: C's block under `key`, when the object holds a C.
template <typename C>
void SaveComponent(Writer& writer, const GameObject& object, const char* key)
{
    const C* component = object.GetComponent<C>();
    if (component == nullptr) {
        return;
    }
    writer.Key(key);
    writer.StartObject();
    MemberValues::SaveMembers<C>(writer, object, *component);
    writer.EndObject();
}

// LoadComponent<C>: builds a new C for the object, stores it in C's slot and reads the block into it. A block
// that is not an object still makes the component, with its defaults. A pair that names a member whose kind
// does not take its value is noted in the report (when there is one), by its name.
template <typename C>
void LoadComponent(GameObject& object, const rapidjson::Value& block, MemberTypeReport* types)
{
    C* component = new C(&object);
    object.StoreComponent(TypeId<C>::id, component);
    if (!block.IsObject()) {
        return;
    }
    const auto load = [&](std::string_view name, const rapidjson::Value& value) {
        const char* expected = "";
        if (MemberValues::LoadMember(*component, name, value, &expected) == MemberValues::PairUse::Refused &&
            types != nullptr) {
            types->Note(std::string(name), MemberTypeReport::TypeName(value), expected);
        }
    };
    for (auto pair = block.MemberBegin(); pair != block.MemberEnd(); ++pair) {
        const std::string_view name = MemberValues::PairName(pair->name);
        // A skeleton's animation index only means something for the skeleton the block names, which
        // its later "atlasName_" pair attaches: apply it after the rest of the block.
        if (std::is_same_v<C, SpineComponent> && name == "indexOfAnimation_") {
            continue;
        }
        load(name, pair->value);
    }
    if constexpr (std::is_same_v<C, SpineComponent>) {
        for (auto pair = block.MemberBegin(); pair != block.MemberEnd(); ++pair) {
            if (MemberValues::PairName(pair->name) == "indexOfAnimation_") {
                load("indexOfAnimation_", pair->value);
            }
        }
    }
}

// Installs the table of the component list, in list order; it must live until the process ends.
void SetCodecs(std::span<const Codec> codecs);

// Every block of the object, in component list order.
void SaveComponents(Writer& writer, const GameObject& object);

// The block of the one listed type whose name is the key; false when the key names none of them. A block
// that is not an object, and its pairs of the wrong type, are noted in the report under the key.
bool LoadComponentBlock(GameObject& object, std::string_view key, const rapidjson::Value& block,
                        MemberTypeReport* types = nullptr);

} // namespace KestrinEngine::ComponentBlocks
