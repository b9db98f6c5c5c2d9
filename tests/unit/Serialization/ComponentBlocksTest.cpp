// The component blocks of the 26 listed types: their keys in written order, and how loading builds them.
#include "Serialization/ComponentBlocks.h"

#include "Game/ComponentIncludes.h"
#include "Serialization/LevelSerializer.h"
#include "support/FakeSerializationHost.h"
#include "support/RegisteredMembers.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace KestrinEngine {
namespace {

using KestrinTest::FakeSerializationHost;

// The keys of each block, in the order in which they are written: the members in registry order, kind by kind.
const std::map<std::string, std::vector<std::string>>& blockKeys = KestrinTest::MembersInKindOrder();

// Goes through the real writer and parses its text back, so a test sees the members in the order
// they were written: rapidjson keeps document order. Parse copies the strings, so the returned
// document doesn't depend on the local buffer.
rapidjson::Document Entry(const GameObject& object)
{
    FakeSerializationHost host;
    LevelSerializer serializer(&host, "Level");
    rapidjson::StringBuffer buffer;
    LevelSerializer::Writer writer(buffer);
    serializer.WriteObject(object, writer);
    rapidjson::Document document;
    document.Parse(buffer.GetString());
    return document;
}

// Keeps order and repeats, which a set or map would lose. The value must be a JSON object, since
// rapidjson asserts on member iteration over other kinds.
std::vector<std::string> Keys(const rapidjson::Value& object)
{
    std::vector<std::string> keys;
    for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member) {
        keys.emplace_back(member->name.GetString());
    }
    return keys;
}

TEST(ComponentBlocks, EveryListedTypeWritesItsKeysInOrder)
{
    int checked = 0;
    // A failed ASSERT_TRUE returns from this lambda only, leaving that type out of the count while
    // later types can still be checked.
    ForEachComponentType([&]<typename C>() {
        GameObject space("Space");
        auto* object = space.AddChild(new GameObject("Holder"));
        object->AddComponent<C>();
        const auto entry = Entry(*object);
        const std::string name = ComponentTypeName<C>::value;
        ASSERT_TRUE(entry.HasMember(name.c_str())) << name;
        EXPECT_EQ(Keys(entry[name.c_str()]), blockKeys.at(name)) << name;
        ++checked;
    });
    // The at() above catches a visited type without an expected entry; this count catches an
    // expected entry whose type was never visited.
    EXPECT_EQ(checked, static_cast<int>(blockKeys.size()));
}

TEST(ComponentBlocks, AnObjectWithOnlyItsTransformHasOneBlock)
{
    const GameObject object("Plain");
    EXPECT_EQ(Keys(Entry(object)), (std::vector<std::string>{"~~Name", "Transform"}));
}

TEST(ComponentBlocks, LoadingBuildsTheNamedTypeWithItsDefaults)
{
    GameObject object("Loaded");
    Transform* original = object.GetComponent<Transform>();
    // A marker: the block below gives only rotation_, so a load that merely filled in this
    // Transform would leave 5 here instead of the default 0.
    original->translation_ = glm::vec3(5.0f);
    rapidjson::Document document;
    // Lowercase "transform" must not count as Transform, or its empty block could reset rotation_
    // from 2 to its default. Sprite's value is no object, yet the component is still expected.
    document.Parse(R"({"Transform": {"rotation_": 2.0}, "SoundEmitter": {}, "transform": {}, "Sprite": 3,
                       "Unknown": {}, "KillBox": {}, "KillBox": {}})");
    // Walking the members passes both KillBox entries on; a lookup by name would find just the
    // first.
    for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
        ComponentBlocks::LoadComponentBlock(object, member->name.GetString(), member->value);
    }
    const Transform* loaded = object.GetComponent<Transform>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->rotation_, 2.0f);
    EXPECT_EQ(loaded->translation_, glm::vec3(0.0f));
    EXPECT_EQ(loaded->scale_, glm::vec2(1.0f));
    EXPECT_NE(object.GetComponent<SoundEmitter>(), nullptr);
    EXPECT_NE(object.GetComponent<Sprite>(), nullptr);
    EXPECT_NE(object.GetComponent<KillBox>(), nullptr);
    EXPECT_EQ(object.GetComponent<LuaComponent>(), nullptr);
}

TEST(ComponentBlocks, SpriteGridAndEmptyNames)
{
    GameObject object("Sheet");
    rapidjson::Document document;
    // The grid counts are written as doubles and must arrive as the integers 4 and 2. Empty file
    // names must leave the constructor's values in place.
    document.Parse(R"({"Sprite": {"framesX": 4.0, "framesY": 2.0, "textureFileName_": "", "shaderFile_": ""}})");
    ComponentBlocks::LoadComponentBlock(object, "Sprite", document["Sprite"]);
    const Sprite* sprite = object.GetComponent<Sprite>();
    const Sprite defaults(&object);
    EXPECT_EQ(sprite->framesX, 4);
    EXPECT_EQ(sprite->framesY, 2);
    EXPECT_EQ(sprite->textureFileName_, defaults.textureFileName_);
    EXPECT_EQ(sprite->shaderFile_, defaults.shaderFile_);
}

} // namespace
} // namespace KestrinEngine
