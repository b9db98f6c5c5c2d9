// The component blocks of an object entry in a level or archetype file: one block per component of the
// component list that the object holds, keyed by the type's name, holding the component's registered
// members. Saving walks the list in order; loading builds the named type with its constructor, stores it in
// the object's slot (the component it replaces is deleted) and reads the block's pairs into it.
//
// The block of every type is written and read by the same code, through the type's member entries
// (Serialization/MemberValues.h); the composition root installs the table of the listed types
// (Game/ComponentBlockCodecs.cpp) that SaveComponents and LoadComponentBlock walk.
#pragma once

#include "Core/GameObject.h"
#include "Core/MemberTable.h"
#include "Serialization/MemberTypeReport.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <span>
#include <string_view>

namespace KestrinEngine::ComponentBlocks {

// The writer of level and archetype files (LevelSerializer::Writer).
using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// One listed type's block: its key, its member entries, and the component of its type.
struct Codec {
    const char* name;
    const ComponentMembers* members;
    // The object's component of the type, or null.
    const void* (*find)(const GameObject& object);
    // Builds a new component of the type for the object with its constructor's defaults and stores it in the
    // type's slot (the component it replaces is deleted); answers the new component.
    void* (*make)(GameObject& object);
};

// Installs the table of the component list, in list order; it must live until the process ends.
void SetCodecs(std::span<const Codec> codecs);

// Every block of the object, in component list order.
void SaveComponents(Writer& writer, const GameObject& object);

// The block of the one listed type whose name is the key; false when the key names none of them. A block
// that is not an object, and its pairs of the wrong type, are noted in the report under the key.
bool LoadComponentBlock(GameObject& object, std::string_view key, const rapidjson::Value& block,
                        MemberTypeReport* types = nullptr);

} // namespace KestrinEngine::ComponentBlocks
