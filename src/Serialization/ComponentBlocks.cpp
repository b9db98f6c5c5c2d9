// The installed table of component blocks and the walks over it.
#include "Serialization/ComponentBlocks.h"

namespace KestrinEngine::ComponentBlocks {

namespace {

// Written once at start-up, before any file is read or written.
std::span<const Codec> installed;

} // namespace

void SetCodecs(std::span<const Codec> codecs)
{
    installed = codecs;
}

void SaveComponents(Writer& writer, const GameObject& object)
{
    for (const Codec& codec : installed)
        codec.save(writer, object);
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
            codec.load(object, block, types);
            return true;
        }
    }
    return false;
}

} // namespace KestrinEngine::ComponentBlocks
