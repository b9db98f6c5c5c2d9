// The number, text and vector forms of registered members in a component block, and the reading rules:
// which JSON forms each kind accepts and what it stores.
#include "Serialization/MemberValues.h"

#include "Core/GameObject.h"
#include "Core/ScopedMessageSink.h"

#include <gtest/gtest.h>

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cmath>
#include <limits>

namespace KestrinEngine {
namespace {

// One member of every kind the files know, registered once like a component type's members.
struct EveryKind {
    // Two Float members, single and second, let a test check the order inside one kind. The others
    // give every remaining kind at least one member. The defaults are zero, false or empty, so a
    // member that was never loaded shows up as its default.
    std::int32_t integer = 0;
    float single = 0.0f;
    double precise = 0.0;
    bool flag = false;
    std::int16_t small = 0;
    std::int32_t wide = 0;
    std::uint32_t count = 0;
    std::string text;
    glm::vec2 pair{0.0f};
    glm::vec3 triple{0.0f};
    glm::vec4 quad{0.0f};
    float second = 0.0f;
};

// Runs during static initialisation, so the members are known before a test asks for them. The
// lambda returns true only to give the constant a value. The registrations stand in exactly the
// reverse of the order the block is written in: second is registered before single, yet single
// comes first in the output.
const bool everyKindRegistered = [] {
    ComponentRegistration<EveryKind> registration;
    registration.Member<VariableKind::Vec4>("quad", &EveryKind::quad);
    registration.Member<VariableKind::Vec3>("triple", &EveryKind::triple);
    registration.Member<VariableKind::Vec2>("pair", &EveryKind::pair);
    registration.Member<VariableKind::String>("text", &EveryKind::text);
    registration.Member<VariableKind::Unsigned>("count", &EveryKind::count);
    registration.Member<VariableKind::Long>("wide", &EveryKind::wide);
    registration.Member<VariableKind::Short>("small", &EveryKind::small);
    registration.Member<VariableKind::Bool>("flag", &EveryKind::flag);
    registration.Member<VariableKind::Double>("precise", &EveryKind::precise);
    registration.Member<VariableKind::Float>("second", &EveryKind::second);
    registration.Member<VariableKind::Float>("single", &EveryKind::single);
    registration.Member<VariableKind::Int>("integer", &EveryKind::integer);
    return true;
}();

const ComponentMembers& EveryKindMembers()
{
    return MembersOf<EveryKind>("EveryKind");
}

// SaveMembers writes only the name and value pairs, so the enclosing object is opened and closed
// here. The owner supplies the name that warnings quote.
std::string Block(const EveryKind& component)
{
    const GameObject owner("Owner");
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    MemberValues::SaveMembers(writer, owner, &component, EveryKindMembers());
    writer.EndObject();
    return buffer.GetString();
}

// Reads `json` (one pair, or a whole block) into a copy of `start`.
EveryKind Read(const std::string& json, EveryKind start = {})
{
    // The root must be an object, because MemberBegin asserts it. Full precision parsing gives the
    // nearest double; the default parser may be off in the last bits, which would break the exact
    // comparisons in the tests.
    rapidjson::Document document;
    document.Parse<rapidjson::kParseFullPrecisionFlag>(json.c_str(), json.size());
    EXPECT_FALSE(document.HasParseError()) << json;
    // Pairs are loaded one at a time in document order into the same copy, so a later pair sees
    // what an earlier one stored.
    for (auto pair = document.MemberBegin(); pair != document.MemberEnd(); ++pair) {
        MemberValues::LoadMember(&start, EveryKindMembers(), MemberValues::PairName(pair->name), pair->value);
    }
    return start;
}

TEST(MemberValues, WritesKindByKindInListOrder)
{
    ASSERT_TRUE(everyKindRegistered);
    EveryKind component;
    component.integer = 7;
    component.single = 0.1f;
    // The sign of a negative zero has to survive as -0.0.
    component.second = -0.0f;
    component.precise = 0.1;
    component.flag = true;
    component.small = -1;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would not be
    // an int expression.
    component.wide = -2147483647 - 1;
    // Unsigned is the one number kind written without a decimal point: count gives 7 where integer
    // gives 7.0.
    component.count = 7;
    // The quote, backslash, newline and control byte are escaped, while the two UTF-8 bytes of the
    // accented letter pass through as they are.
    component.text = "say \"hi\"\\\n\x01\xC3\xA9";
    component.pair = {1.5f, -2.0f};
    component.quad = {1.0f, 2.0f, 3.0f, 4.0f};
    EXPECT_EQ(Block(component),
              "{\"integer\":7.0,\"single\":0.10000000149011612,\"second\":-0.0,\"precise\":0.1,\"flag\":true,"
              "\"small\":-1.0,\"wide\":-2147483648.0,\"count\":7,\"text\":\"say \\\"hi\\\"\\\\\\n\\u0001\xC3\xA9\","
              "\"pair\":{\"x\":1.5,\"y\":-2.0},\"triple\":{\"x\":0.0,\"y\":0.0,\"z\":0.0},"
              "\"quad\":{\"x\":1.0,\"y\":2.0,\"z\":3.0,\"w\":4.0}}");
}

TEST(MemberValues, NumberForms)
{
    struct Case {
        double value;
        const char* written;
    };
    // The smallest plain form here is 0.000001; 1e-7 already switches to an exponent. Whole values
    // keep a .0, as in -3.0, because a Double member ignores a number with neither point nor
    // exponent when it is read.
    const Case cases[] = {{1e21, "1e21"}, {1e-7, "1e-7"}, {0.000001, "0.000001"}, {1.5e-7, "1.5e-7"},
                          {0.5, "0.5"},   {0.0, "0.0"},   {-3.0, "-3.0"}};
    for (const auto& c : cases) {
        EveryKind component;
        component.precise = c.value;
        const std::string block = Block(component);
        // The name before and the comma after pin the whole number, so 0.5 cannot match the start
        // of 0.55. The comma is there because flag follows precise.
        EXPECT_NE(block.find(std::string("\"precise\":") + c.written + ","), std::string::npos) << block;
        EXPECT_EQ(Read(block).precise, c.value) << c.written;
    }
}

TEST(MemberValues, NonFiniteNumbersAreWrittenAsZeroWithAWarning)
{
    EveryKind component;
    component.single = std::numeric_limits<float>::infinity();
    component.pair.y = std::numeric_limits<float>::quiet_NaN();
    // Has to exist before Block runs, since the warnings are raised while saving.
    KestrinEngine::ScopedMessageSink streams;
    const std::string block = Block(component);
    const std::string output = streams.TakeOutput();
    EXPECT_NE(block.find("\"single\":0.0,"), std::string::npos);
    EXPECT_NE(block.find("\"pair\":{\"x\":0.0,\"y\":0.0}"), std::string::npos);
    EXPECT_NE(output.find("WARNING: Saving \"Owner\": single is not a finite number"), std::string::npos);
    EXPECT_NE(output.find("pair.y is not a finite number"), std::string::npos);
    rapidjson::Document document;
    // JSON has no form for infinity or NaN, so a block holding either would fail this plain parse.
    EXPECT_FALSE(document.Parse(block.c_str()).HasParseError());
}

TEST(MemberValues, ReadingRules)
{
    // The starting values differ from zero and false, so a refused value (still 9) can be told
    // from one stored as 0. Int, Float and Double accept only numbers with a point or an exponent:
    // 4.0 is stored, 4 is ignored. Bool takes only true and false; 0, null and "false" leave it
    // alone.
    EveryKind start;
    start.integer = 9;
    start.single = 9.0f;
    start.precise = 9.0;
    start.flag = true;
    start.small = 9;
    start.count = 9;
    start.text = "before";
    // Vector axes also accept whole numbers, unlike Float members. Axes that are absent or hold a
    // wrong type keep their 9, unknown axis names are skipped, and a repeated axis takes its last
    // value.
    start.quad = {9.0f, 9.0f, 9.0f, 9.0f};
    struct Case {
        const char* json;
        // Lambdas without captures convert to plain function pointers, so each row can carry its
        // own check.
        bool (*holds)(const EveryKind&);
    };
    // Integers drop the fraction towards zero: 2.9 gives 2 and -2.5 gives -2. Short wraps, as
    // 40000 - 65536 = -25536, whereas Int turns 3e9 into its minimum. Unsigned takes both number
    // forms, and -1 becomes 4294967295. For Float, 3.4028234e38 rounds to the largest float, but
    // 3.4028235e38 lies just above that limit and is refused; 1e-50 underflows and is stored as 0.
    const Case cases[] = {
        {R"({"integer": 4.0})", [](const EveryKind& c) { return c.integer == 4; }},
        {R"({"integer": 4})", [](const EveryKind& c) { return c.integer == 9; }},
        {R"({"integer": 2.9})", [](const EveryKind& c) { return c.integer == 2; }},
        {R"({"integer": -2.5})", [](const EveryKind& c) { return c.integer == -2; }},
        {R"({"integer": 3e9})", [](const EveryKind& c) { return c.integer == -2147483647 - 1; }},
        {R"({"integer": "4.0"})", [](const EveryKind& c) { return c.integer == 9; }},
        {R"({"single": 0.5})", [](const EveryKind& c) { return c.single == 0.5f; }},
        {R"({"single": 1})", [](const EveryKind& c) { return c.single == 9.0f; }},
        {R"({"single": 3.4028234e38})",
         [](const EveryKind& c) { return c.single == std::numeric_limits<float>::max(); }},
        {R"({"single": 3.4028235e38})", [](const EveryKind& c) { return c.single == 9.0f; }},
        {R"({"single": -3.4028234e38})",
         [](const EveryKind& c) { return c.single == -std::numeric_limits<float>::max(); }},
        {R"({"single": 1e-50})", [](const EveryKind& c) { return c.single == 0.0f; }},
        {R"({"precise": 0.1})", [](const EveryKind& c) { return c.precise == 0.1; }},
        {R"({"precise": 7})", [](const EveryKind& c) { return c.precise == 9.0; }},
        {R"({"flag": false})", [](const EveryKind& c) { return !c.flag; }},
        {R"({"flag": 0})", [](const EveryKind& c) { return c.flag; }},
        {R"({"flag": "false"})", [](const EveryKind& c) { return c.flag; }},
        {R"({"flag": null})", [](const EveryKind& c) { return c.flag; }},
        {R"({"small": 40000.0})", [](const EveryKind& c) { return c.small == -25536; }},
        {R"({"small": 65537.0})", [](const EveryKind& c) { return c.small == 1; }},
        {R"({"count": -1.0})", [](const EveryKind& c) { return c.count == 4294967295u; }},
        {R"({"count": 1e19})", [](const EveryKind& c) { return c.count == 0u; }},
        {R"({"count": 7})", [](const EveryKind& c) { return c.count == 7u; }},
        {R"({"count": -1})", [](const EveryKind& c) { return c.count == 4294967295u; }},
        {R"({"text": ""})", [](const EveryKind& c) { return c.text.empty(); }},
        {R"({"text": 5.0})", [](const EveryKind& c) { return c.text == "before"; }},
        {R"({"text": "a\u0000b"})", [](const EveryKind& c) { return c.text == "a"; }},
        {R"({"Text": "x", " text": "y"})", [](const EveryKind& c) { return c.text == "before"; }},
        {R"({"text\u0000tail": "cut"})", [](const EveryKind& c) { return c.text == "cut"; }},
        {R"({"pair": {"x": 1.5, "y": -2}})", [](const EveryKind& c) { return c.pair == glm::vec2(1.5f, -2.0f); }},
        {R"({"pair": {"x": 1, "y": 2, "z": 3}})", [](const EveryKind& c) { return c.pair == glm::vec2(1.0f, 2.0f); }},
        {R"({"quad": {"w": 0.5, "x": 2}})",
         [](const EveryKind& c) { return c.quad == glm::vec4(2.0f, 9.0f, 9.0f, 0.5f); }},
        // An axis beyond the float range has no float to become, and keeps its value as a scalar does.
        {R"({"quad": {"x": 1e39, "y": 1.0}})",
         [](const EveryKind& c) { return c.quad == glm::vec4(9.0f, 1.0f, 9.0f, 9.0f); }},
        {R"({"quad": {"X": 1.0, "r": 0.5, "xx": 2.0}})", [](const EveryKind& c) { return c.quad == glm::vec4(9.0f); }},
        {R"({"quad": {"x": 1.0, "x": 2.0}})", [](const EveryKind& c) { return c.quad.x == 2.0f; }},
        {R"({"quad": [1, 2, 3, 4]})", [](const EveryKind& c) { return c.quad == glm::vec4(9.0f); }},
        {R"({"quad": {"x": "1", "y": null, "z": [], "w": {}}})",
         [](const EveryKind& c) { return c.quad == glm::vec4(9.0f); }},
        {R"({"nothing": 1.0, "integer": 5.0})", [](const EveryKind& c) { return c.integer == 5; }},
    };
    for (const auto& c : cases) {
        // Read takes the start by value, so no case sees what an earlier one stored.
        EXPECT_TRUE(c.holds(Read(c.json, start))) << c.json;
    }
}

TEST(MemberValues, AWrittenBlockReadsBackUnchanged)
{
    EveryKind component;
    component.integer = -12;
    component.single = 0.1f;
    // The smallest positive float, which would turn into 0 if tiny values were flushed on the way.
    component.second = std::numeric_limits<float>::denorm_min();
    component.precise = 1.0 / 3.0;
    component.flag = true;
    component.small = -300;
    component.wide = 123456;
    // Above the signed 32-bit maximum of 2147483647, so treating it as signed would change it.
    component.count = 4000000000u;
    component.text = "caf\xC3\xA9 \"quoted\"";
    component.pair = {0.3f, -7.25f};
    component.triple = {1e-30f, 3.0e38f, -0.0f};
    component.quad = {0.1f, 0.2f, 0.3f, 0.4f};
    const std::string block = Block(component);
    // Reading starts from defaults and every member above differs from its default, so a member
    // lost in either direction changes the second block. Comparing text also tells -0.0 from 0.0,
    // which == on floats does not.
    EXPECT_EQ(Block(Read(block)), block);
}

} // namespace
} // namespace KestrinEngine
