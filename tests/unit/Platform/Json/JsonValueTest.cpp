// The value's typed getters and its file round trip through the writer and reader.
#include "Platform/Json/JsonValue.h"

#include "Platform/Json/JsonWriter.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using KestrinEngine::Platform::JsonValue;
using KestrinEngine::Platform::JsonWriter;
using KestrinTest::TemporaryFolder;

// Checks that a JSON value can be asked for any type without throwing, and that it survives being
// written and read back. The getters convert between numbers and otherwise fall back to an empty
// value. The file tests go through WriteToFile and LoadFromFile, including what a failed write
// leaves behind.
TEST(JsonValue, GettersOfAnotherTypeGiveEmptyValues)
{
    const JsonValue number(7.9);
    // Doubles lose their fraction towards zero, so 7.9 gives 7 and -7.9 gives -7. One too large
    // for an int, such as 1e12, is held at the largest int.
    EXPECT_EQ(number.GetInteger(), 7);
    EXPECT_EQ(JsonValue(-7.9).GetInteger(), -7);
    EXPECT_EQ(JsonValue(1e12).GetInteger(), std::numeric_limits<int>::max());
    EXPECT_EQ(number.GetString(), "");
    EXPECT_FALSE(number.GetBoolean());
    EXPECT_TRUE(number.GetObject().empty());
    EXPECT_TRUE(number.GetArray().empty());
    EXPECT_EQ(JsonValue("y").GetInteger(), 0);
    EXPECT_EQ(JsonValue("y").GetFloat(), 0.0f);
    EXPECT_EQ(JsonValue(3).GetFloat(), 3.0f);
    EXPECT_EQ(JsonValue(0.1).GetFloat(), 0.1f);
    EXPECT_EQ(JsonValue().GetString(), "");
}

TEST(JsonValue, WritesKeysInByteOrder)
{
    JsonValue root;
    // Indexing turns the empty value into an object and adds the member.
    root["b"] = 1;
    root["a"] = JsonValue::Array{"x", true};
    root["B"] = 0.5;
    root["3Initial Level"] = "Level 1";
    root["1Game Title"] = "Idrazel";
    // Digits come before capitals and capitals before small letters, so "B" precedes "a" whatever
    // the order of insertion.
    EXPECT_EQ(JsonWriter::Write(root), "{\n"
                                       "    \"1Game Title\": \"Idrazel\",\n"
                                       "    \"3Initial Level\": \"Level 1\",\n"
                                       "    \"B\": 0.5,\n"
                                       "    \"a\": [\n"
                                       "        \"x\",\n"
                                       "        true\n"
                                       "    ],\n"
                                       "    \"b\": 1\n"
                                       "}\n");
}

TEST(JsonValue, RoundTripsThroughAFile)
{
    TemporaryFolder folder;
    JsonValue root;
    // The reader drops raw bytes outside ASCII, so the accented letter can return only if the
    // writer escapes it.
    root["text"] = "caf\xC3\xA9 \"quoted\" \\ line\nbreak \x01 \xF0\x9F\x98\x80";
    root["float"] = static_cast<double>(0.1f);
    // Must come back as a double, so the written form has to differ from that of the integer 3.
    root["whole"] = 3.0;
    root["integer"] = -12;
    root["empty"] = JsonValue::Object{};
    root["nested"]["inner"] = JsonValue::Array{};
    const auto path = folder.Path() / "file.json";
    root.WriteToFile(path);

    JsonValue read;
    read.LoadFromFile(path);
    EXPECT_EQ(read.GetObject().at("float").GetFloat(), 0.1f);
    EXPECT_TRUE(read.GetObject().at("whole").IsDouble());
    EXPECT_TRUE(read.GetObject().at("integer").IsInteger());
    EXPECT_TRUE(read.GetObject().at("nested").GetObject().at("inner").IsArray());
    // Characters beyond the basic plane come back as two separate escapes; everything else survives.
    const std::string text = read.GetObject().at("text").GetString();
    // The last character returns as two surrogates of three bytes each, and those six bytes are
    // cut off before comparing.
    EXPECT_EQ(text.substr(0, text.size() - 6), "caf\xC3\xA9 \"quoted\" \\ line\nbreak \x01 ");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "file.json.tmp"));
}

TEST(JsonValue, NonFiniteNumbersAreWrittenAsZero)
{
    JsonValue root;
    root["nan"] = std::numeric_limits<double>::quiet_NaN();
    root["inf"] = std::numeric_limits<double>::infinity();
    // JSON has no spelling for NaN or infinity, so zero keeps the output valid.
    EXPECT_EQ(JsonWriter::Write(root), "{\n    \"inf\": 0.0,\n    \"nan\": 0.0\n}\n");
}

TEST(JsonValue, AFailedWriteThrowsAndKeepsTheOldFile)
{
    TemporaryFolder folder;
    // Writing does not create a missing parent folder.
    EXPECT_THROW(JsonValue(1).WriteToFile(folder.Path() / "missing" / "file.json"), std::runtime_error);

    const auto path = folder.Write("kept.json", "{\"old\": 1}");
    // A folder that already has the temporary file's name blocks the write before the old content
    // is touched.
    std::filesystem::create_directory(folder.Path() / "kept.json.tmp"); // the temporary file cannot be made
    EXPECT_THROW(JsonValue(2).WriteToFile(path), std::runtime_error);
    EXPECT_EQ(folder.Read("kept.json"), "{\"old\": 1}");
}
