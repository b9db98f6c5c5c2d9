// Literal, single-pass marker replacement and the identifier rules of the generators.
#include "Core/TemplateText.h"

#include <gtest/gtest.h>

using namespace KestrinEngine::TemplateText;

TEST(TemplateText, ReplaceMarkersIsLiteralAndSinglePass)
{
    struct Case {
        const char* text;
        const char* replacement;
        const char* expected;
    };
    // Dollar signs and backslashes come out unchanged, so the replacement is not read as a
    // pattern. One that contains the marker is not searched again.
    const Case cases[] = {
        {"a REPLACE b REPLACE", "X", "a X b X"},
        {"REPLACE", "$1 $& \\1", "$1 $& \\1"},
        {"REPLACEREPLACE", "REPLACE", "REPLACEREPLACE"},
        {"none here", "X", "none here"},
        {"", "X", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceMarkers(c.text, {{"REPLACE", c.replacement}}), c.expected) << c.text;
    // The REPLACE_2 produced by the first pair stays, while the one in the source text becomes
    // "two".
    EXPECT_EQ(ReplaceMarkers("1:REPLACE_1 2:REPLACE_2", {{"REPLACE_1", "REPLACE_2"}, {"REPLACE_2", "two"}}),
              "1:REPLACE_2 2:two");
}

TEST(TemplateText, Identifiers)
{
    for (const char* good : {"Foo", "_private", "Skip_2", "a1"})
        EXPECT_TRUE(IsIdentifier(good)) << good;
    for (const char* bad : {"", "1a", "a b", "a-b", "a/b", "..", "a.b", "é"})
        EXPECT_FALSE(IsIdentifier(bad)) << bad;
    // A Lua name must also not be a reserved word, although "end" would pass as an identifier.
    EXPECT_TRUE(IsLuaName("F"));
    EXPECT_FALSE(IsLuaName("end"));
    EXPECT_FALSE(IsLuaName("while"));
}

TEST(TemplateText, UnescapeReadsBackEveryByteEscapeWrote)
{
    std::string everyByte;
    // The counter is an int because a char could not reach 256. The text includes the zero byte.
    for (int byte = 0; byte < 256; ++byte)
        everyByte += static_cast<char>(byte);
    for (const std::string& text : {std::string(), std::string("print(\"a\\\\b\")\n"), everyByte})
        EXPECT_EQ(UnescapeLuaString(EscapeLuaString(text)), text);
    // Refused are a bare quote, a lone final backslash, hexadecimal escapes, decimal escapes short
    // of three digits and values above 255.
    for (const char* malformed : {"a\"b", "ends in \\", "\\x41", "\\25", "\\300", "\\2a5"})
        EXPECT_FALSE(UnescapeLuaString(malformed).has_value()) << malformed;
}
