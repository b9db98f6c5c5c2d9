// The skeleton reader against files nobody here wrote and the bundled skeleton damaged eight ways: a file it
// cannot use is refused with a reason that names what is wrong, and nothing crashes or reads undefined values.
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineAtlas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

using KestrinEngine::spine::Atlas;
using KestrinEngine::spine::SkeletonJson;

namespace {

std::string BundledSide()
{
    std::ifstream file(KESTRIN_SOURCE_DIR "/Resources/Spine/side.skeleton", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A skeleton of one bone "root", one slot "s" on it, and the given further members.
std::string OneBone(const std::string& members)
{
    return R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}])" +
           (members.empty() ? "" : "," + members) + "}";
}

// OneBone with an animation "a" holding `timelines`.
std::string Animated(const std::string& timelines)
{
    return OneBone(R"("animations":{"a":{)" + timelines + "}}");
}

// OneBone whose default skin gives slot s the attachment m.
std::string Attached(const std::string& attachment)
{
    return OneBone(R"("skins":{"default":{"s":{"m":)" + attachment + "}}}");
}

} // namespace

TEST(SkeletonJsonDamage, DamagedSkeletonsAreRefusedWithTheirReason)
{
    const std::string side = BundledSide();
    ASSERT_GT(side.size(), 1000u);
    const std::size_t colon = side.find(':');
    const std::string invalid = "Invalid skeleton JSON: ";
    struct Case {
        const char* what;
        std::string json;
        std::string reason; // the start of the reader's error
    };
    const Case cases[] = {
        // Nesting, cuts, emptiness, noise and the wrong kind of document.
        {"deep nesting after the first colon",
         side.substr(0, colon + 1) + std::string(100000, '[') + side.substr(colon + 1),
         invalid + "arrays and objects nest deeper than 256 levels at byte " + std::to_string(colon + 1 + 255)},
        {"cut in half", side.substr(0, side.size() / 2), invalid},
        {"cut to one byte", side.substr(0, 1), invalid},
        {"empty", "", invalid + "The document is empty. at byte 0"},
        {"random bytes", std::string("\x9c\xff\x01\x00garbage\x80", 12), invalid + "Invalid value. at byte 0"},
        {"an array at the top", "[" + side + "]", invalid + "it does not hold a JSON object"},
        // Wrong types, where a value is read.
        {"a curve point of text",
         Animated(R"("bones":{"root":{"rotate":[{"time":0,"curve":["0.42",0,0.58,1]},{"time":1,"angle":9}]}})"),
         "An entry of \"curve\" is not a number"},
        {"a curve of another kind", Animated(R"("bones":{"root":{"rotate":[{"time":0,"curve":true}]}})"),
         "\"curve\" is not \"stepped\", a number or a list of numbers"},
        {"a bone position of text", R"({"bones":[{"name":"root","x":"12"}]})", "\"x\" is not a number"},
        {"bones that are no list", R"({"bones":{"name":"root"}})", "\"bones\" is not a list"},
        {"a bone that is a number", R"({"bones":[5]})", "An entry that may hold \"name\" is not an object"},
        {"a slot attachment that is a number",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":3}]})",
         "\"attachment\" is not text"},
        {"an IK bend of text",
         R"({"bones":[{"name":"root"},{"name":"b","parent":"root"}],"ik":[{"name":"k","bones":["b"],"target":"root","bendPositive":"yes"}]})",
         "\"bendPositive\" is not true or false"},
        {"skins that are a number", OneBone(R"("skins":5)"), "\"skins\" is not an object or a list"},
        {"a skin slot that is a list", OneBone(R"("skins":{"default":{"s":[]}})"), "Skin slot s is not an object"},
        {"a bone timeline that is an object", Animated(R"("bones":{"root":{"rotate":{}}})"),
         "Timeline rotate of bone root is not a list"},
        {"a slot's timelines that are a list", Animated(R"("slots":{"s":[]})"), "Timelines of slot s is not an object"},
        {"a vertex of text", Attached(R"({"type":"boundingbox","vertexCount":1,"vertices":[0,"1"]})"),
         "An entry of \"vertices\" is not a number"},
        {"an event's number of text", OneBone(R"("events":{"hit":{"int":"1"}})"), "\"int\" is not a number"},
        {"an attachment type that is a number", Attached(R"({"type":1})"), "\"type\" is not text"},
        // Numbers beyond what they may be.
        {"a bone position beyond the float range", R"({"bones":[{"name":"root","x":1e300}]})", "\"x\" is out of range"},
        {"a curve beyond the float range", Animated(R"("bones":{"root":{"rotate":[{"time":0,"curve":-1e300}]}})"),
         "\"curve\" is out of range"},
        {"a hull of the largest int",
         Attached(R"({"type":"mesh","path":"red","uvs":[0,0],"vertices":[0,0],"triangles":[],"hull":2147483647})"),
         "\"hull\" is out of range in mesh: m"},
        {"a draw-order offset of the largest int",
         R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"},{"name":"t","bone":"root"}],)"
         R"("animations":{"a":{"drawOrder":[{"time":0,"offsets":[{"slot":"t","offset":2147483647}]}]}}})",
         "Draw order offset out of range"},
    };
    // With an atlas, so that meshes are read in full.
    const auto atlas = Atlas::ReadFile(KESTRIN_TEST_DATA_DIR "/Spine/fixture.atlas");
    ASSERT_NE(atlas, nullptr);
    for (const Case& c : cases) {
        SkeletonJson reader(atlas.get());
        EXPECT_EQ(reader.ReadSkeletonData(c.json), nullptr) << c.what;
        EXPECT_EQ(reader.GetError().rfind(c.reason, 0), 0u) << c.what << ": " << reader.GetError();
    }
}

// Exports of the older format (skins as an object, curves as four numbers) and of the newer one (skins as a
// list, curves as a number with c2 to c4), with the nulls exporters write for values not set, still read.
TEST(SkeletonJsonDamage, OlderAndNewerExportsStillRead)
{
    const std::string older =
        R"({"skeleton":{"spine":"3.5.51"},"bones":[{"name":"root"},{"name":"hip","parent":"root","y":40}],)"
        R"("slots":[{"name":"s","bone":"hip","attachment":null,"color":"ffffffff"}],)"
        R"("skins":{"default":{"s":{"box":{"type":"boundingbox","vertexCount":2,"vertices":[0,0,10,10]}}}},)"
        R"("animations":{"walk":{"bones":{"hip":{"translate":[{"time":0,"x":0,"y":0,"curve":[0.42,0,0.58,1]},)"
        R"({"time":1,"x":10,"y":0}]}},"slots":{"s":{"attachment":[{"time":0,"name":null},{"time":0.5,"name":"box"}]}}}}})";
    const std::string newer =
        R"({"skeleton":{"spine":"4.0.64","hash":"x"},"bones":[{"name":"root"},{"name":"hip","parent":"root"}],)"
        R"("slots":[{"name":"s","bone":"hip"}],)"
        R"("skins":[{"name":"default","attachments":{"s":{"p":{"type":"point","x":1,"y":2}}}},{"name":"empty"}],)"
        R"("events":{"step":{"int":1,"float":0.5,"string":"left","audio":"step.wav"}},)"
        R"("animations":{"walk":{"bones":{"hip":{"rotate":[{"angle":0,"curve":0.25,"c2":0,"c3":0.75,"c4":1},)"
        R"({"time":1,"angle":90}]}},"events":[{"time":0.5,"name":"step"}]}}})";
    for (const std::string* json : {&older, &newer}) {
        SkeletonJson reader(nullptr);
        const auto data = reader.ReadSkeletonData(*json);
        ASSERT_NE(data, nullptr) << reader.GetError();
        ASSERT_EQ(data->animations.size(), 1u);
        EXPECT_FLOAT_EQ(data->animations[0]->GetDuration(), 1.0f);
    }
}

// An atlas whose numbers lie beyond the int range reads them clamped to it, and its texture corners stay finite.
TEST(SkeletonJsonDamage, AtlasNumbersBeyondTheIntRangeAreClamped)
{
    const auto atlas = Atlas::ReadText("\npage.png\nsize: 99999999999999999999, -99999999999999999999\nr\n"
                                       "  xy: 2147483647, 2147483647\n  size: 2147483647, 2147483647\n",
                                       "Resources/Spine");
    ASSERT_NE(atlas, nullptr);
    ASSERT_EQ(atlas->GetPages().size(), 1u);
    EXPECT_EQ(atlas->GetPages()[0]->width, 2147483647);
    EXPECT_EQ(atlas->GetPages()[0]->height, -2147483647 - 1);
    const auto* region = atlas->FindRegion("r");
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->x, 2147483647);
    EXPECT_FLOAT_EQ(region->u2, 2.0f);
    EXPECT_TRUE(std::isfinite(region->v2));
}
