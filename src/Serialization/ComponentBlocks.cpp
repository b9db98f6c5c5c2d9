// The installed table of component blocks and the walks over it.
#include "Serialization/ComponentBlocks.h"

#include "Serialization/MemberValues.h"

namespace KestrinEngine::ComponentBlocks {

namespace {

// Written once at start-up, before any file is read or written.
std::span<const Codec> installed;

// The codec's block, when the object holds a component of its type.
void SaveComponent(Writer& writer, const GameObject& object, const Codec& codec)
{
    const void* component = codec.find(object);
    if (component == nullptr) {
        return;
    }
    writer.Key(codec.name);
    writer.StartObject();
    MemberValues::SaveMembers(writer, object, component, *codec.members);
    writer.EndObject();
}

// Builds the codec's component for the object and reads the block into it. A block that is not an object
// still makes the component, with its defaults. A pair that names a member whose kind does not take its
// value is noted in the report (when there is one), by its name. The pairs of the members that a block
// applies last (a skeleton's animation index, which means something only for the skeleton the block's later
// "atlasName_" attaches) are read after the others, in block order.
void LoadComponent(GameObject& object, const rapidjson::Value& block, MemberTypeReport* types, const Codec& codec)
{
    void* component = codec.make(object);
    if (!block.IsObject()) {
        return;
    }
    const ComponentMembers& members = *codec.members;
    const auto loadedLast = [&](std::string_view name) {
        for (const MemberEntry& entry : members.members)
            if (entry.loadedLast && entry.name == name)
                return true;
        return false;
    };
    const auto load = [&](std::string_view name, const rapidjson::Value& value) {
        const char* expected = "";
        if (MemberValues::LoadMember(component, members, name, value, &expected) == MemberValues::PairUse::Refused &&
            types != nullptr) {
            types->Note(std::string(name), MemberTypeReport::TypeName(value), expected);
        }
    };
    for (const bool last : {false, true}) {
        for (auto pair = block.MemberBegin(); pair != block.MemberEnd(); ++pair) {
            const std::string_view name = MemberValues::PairName(pair->name);
            if (loadedLast(name) == last) {
                load(name, pair->value);
            }
        }
    }
}

} // namespace

void SetCodecs(std::span<const Codec> codecs)
{
    installed = codecs;
}

void SaveComponents(Writer& writer, const GameObject& object)
{
    for (const Codec& codec : installed)
        SaveComponent(writer, object, codec);
}

bool LoadComponentBlock(GameObject& object, std::string_view key, const rapidjson::Value& block,
                        MemberTypeReport* types)
{
    for (const Codec& codec : installed) {
        if (key == codec.name) {
            if (!block.IsObject() && types != nullptr) {
                types->Note(std::string(key), MemberTypeReport::TypeName(block), "an object");
            }
            const MemberTypeReport::Scope scope(types, key);
            LoadComponent(object, block, types, codec);
            return true;
        }
    }
    return false;
}

} // namespace KestrinEngine::ComponentBlocks
