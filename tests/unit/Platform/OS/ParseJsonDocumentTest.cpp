// Parsing JSON files into documents: deep nesting is refused with a reason and never reaches the stack.
#include "Platform/OS/ParseJsonDocument.h"

#include <gtest/gtest.h>

#include <string>

using KestrinEngine::Platform::JsonNestingLimit;
using KestrinEngine::Platform::ParseJsonDocument;

namespace {

// Builds texts that nest to a chosen depth and feeds them, with other good and broken texts, to
// ParseJsonDocument. The parser fills a document and a reason: on success the reason stays empty,
// on failure it names the problem and the byte where it was met, and the document is null. Depth
// is measured against JsonNestingLimit, so the cases follow that constant when it changes.
std::string Nested(unsigned depth, const std::string& open, const std::string& close, bool closed = true)
{
    std::string text;
    for (unsigned i = 0; i < depth; ++i)
        text += open;
    if (closed)
        for (unsigned i = 0; i < depth; ++i)
            text += close;
    return text;
}

} // namespace

TEST(ParseJsonDocument, RefusesWhatIsNotOneValueOrNestsTooDeep)
{
    struct Case {
        const char* what;
        std::string text;
        std::string reason; // empty: the text parses
    };
    const std::string tooDeep =
        "arrays and objects nest deeper than " + std::to_string(JsonNestingLimit) + " levels at byte ";
    // The byte is that of the first bracket past the limit. Arrays take one byte a level, so with
    // limit N the extra bracket stands at byte N; the object opening {"a": takes five, giving 5N.
    // In the cut short text the eleven bytes 0 to 10 are read and the end is met at 11. The nul
    // case passes its length, 9, because a plain C string would end at the nul.
    const Case cases[] = {
        {"an object", R"({"a": [1, 2.5, "x", true, null]})", ""},
        {"an array at the top", "[1, 2]", ""},
        {"nesting at the limit", Nested(JsonNestingLimit, "[", "]"), ""},
        {"arrays one level too deep", Nested(JsonNestingLimit + 1, "[", "]"),
         tooDeep + std::to_string(JsonNestingLimit)},
        {"objects one level too deep", Nested(JsonNestingLimit + 1, "{\"a\":", "}"),
         tooDeep + std::to_string(JsonNestingLimit * 5)},
        {"a million opening brackets", Nested(1000000, "[", "]", false), tooDeep + std::to_string(JsonNestingLimit)},
        {"empty", "", "The document is empty. at byte 0"},
        {"cut short", R"({"a": [1, 2)", "Missing a comma or ']' after an array element. at byte 11"},
        {"text after the value", R"({"a": 1} x)", "The document root must not be followed by other values. at byte 9"},
        {"a nul byte inside", std::string("{\"a\": 1\0}", 9),
         "Missing a comma or '}' after an object member. at byte 7"},
        {"random bytes", "\x9c\xff\x01garbage", "Invalid value. at byte 0"},
    };
    for (const Case& c : cases) {
        rapidjson::Document document;
        std::string reason;
        // An empty expected reason doubles as the mark that the text must parse.
        EXPECT_EQ(ParseJsonDocument(c.text, document, reason), c.reason.empty()) << c.what;
        EXPECT_EQ(reason, c.reason) << c.what;
        if (!c.reason.empty()) {
            EXPECT_TRUE(document.IsNull()) << c.what;
        }
    }
}

TEST(ParseJsonDocument, KeepsTheValuesItRead)
{
    rapidjson::Document document;
    std::string reason;
    // The deep value reaches five levels, counting the outer object, three arrays and the inner
    // object, so the depth check must leave ordinary nesting intact.
    ASSERT_TRUE(ParseJsonDocument(R"({"name": "side", "list": [0.42, -3], "deep": [[[{"x": 1}]]]})", document, reason));
    EXPECT_STREQ(document["name"].GetString(), "side");
    EXPECT_FLOAT_EQ(document["list"][0].GetFloat(), 0.42f);
    EXPECT_EQ(document["list"][1].GetInt(), -3);
    EXPECT_EQ(document["deep"][0][0][0]["x"].GetInt(), 1);
}
