// The reader of the small project files: its string and object rules, the fault report and what it rejects.
#include "Platform/Json/JsonReader.h"

#include "Core/ScopedMessageSink.h"

#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using KestrinEngine::Platform::JsonReader;
using KestrinEngine::Platform::JsonValue;
using KestrinTest::TemporaryFolder;

namespace {

JsonValue::Object Members(std::initializer_list<std::pair<const std::string, JsonValue>> members)
{
    return JsonValue::Object(members);
}

} // namespace

TEST(JsonReader, ReadsTheTextAsTheProjectFilesExpect)
{
    struct Case {
        const char* what;
        std::string text;
        JsonValue expected;
        std::string output;      // what goes to standard output
        std::string diagnostic;  // the diagnostic file afterwards ("" when none is written)
    };
    const Case cases[] = {
        {"raw UTF-8 bytes are dropped", "{\"k\": \"caf\xC3\xA9\"}", Members({{"k", "caf"}}), "", ""},
        {"a \\u escape becomes UTF-8", R"({"k": "caf\u00e9"})", Members({{"k", "caf\xC3\xA9"}}), "", ""},
        {"a malformed \\u escape loses its four characters", R"({"k": "a\u00G9b"})", Members({{"k", "ab"}}), "", ""},
        {"an unknown escape loses both characters", R"({"k": "a\qb"})", Members({{"k", "ab"}}), "", ""},
        {"the simple escapes", R"({"k": "\/\"\\\b\f\n\r\t"})", Members({{"k", "/\"\\\b\f\n\r\t"}}), "", ""},
        {"surrogate escapes are not joined", R"({"k": "\ud83d"})", Members({{"k", "\xED\xA0\xBD"}}), "", ""},
        {"a stray character before the closing brace", "{\"a\": 1, \"b\": 2, x}\n", Members({{"a", 1}, {"b", 2}}),
         "Expected '\"', got 'x', ignoring it.\n", "{\"a\":1,\"b\":2,x}"},
        {"a lone offender loses the following word", "{\"a\": 1, x \"c\": 3}", Members({{"a", 1}}),
         "Expected '\"', got 'x', ignoring it.\nExpected '\"', got '3', ignoring it.\n", "{\"a\":1,x\"c\":3}"},
        {"a fault inside a word skips the rest of it", "{\"a\": 1, xy \"c\": 3}", Members({{"a", 1}, {"c", 3}}),
         "Expected '\"', got 'x', ignoring it.\n", "{\"a\":1,xy"},
        {"a name without a colon is dropped", R"({"a"; "b": 2})", Members({{"b", 2}}), "", ""},
        {"a fault in the last word with nothing after it", "{\"a\": 1,x", Members({{"a", 1}}),
         "Expected '\"', got 'x', ignoring it.\n", "{\"a\":1,x"},
        {"a name given twice keeps the later value", R"({"a": 1, "a": "two"})", Members({{"a", "two"}}), "", ""},
        {"an unterminated string ends with the input", R"("abc)", JsonValue("abc"), "", ""},
        {"integers and doubles", R"([7, -3, 7.0, 1e3, 3000000000])",
         JsonValue::Array{7, -3, 7.0, 1000.0, 3000000000.0}, "", ""},
        {"literals and nesting", R"({"t": true, "f": false, "n": null, "o": {"a": []}})",
         Members({{"f", false}, {"n", JsonValue()}, {"o", Members({{"a", JsonValue::Array{}}})}, {"t", true}}), "", ""},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const auto diagnostic = folder.Path() / "StressTest" / "Failure.json";
        std::filesystem::create_directories(diagnostic.parent_path());
        KestrinEngine::ScopedMessageSink streams;
        const JsonValue value = JsonReader(diagnostic).Parse(c.text);
        EXPECT_EQ(streams.TakeOutput(), c.output) << c.what;
        EXPECT_TRUE(value == c.expected) << c.what;
        EXPECT_EQ(folder.Read("StressTest/Failure.json"), c.diagnostic) << c.what;
    }
}

TEST(JsonReader, WithoutTheDiagnosticFolderTheFaultIsStillPrinted)
{
    TemporaryFolder folder;
    const auto diagnostic = folder.Path() / "StressTest" / "Failure.json";
    KestrinEngine::ScopedMessageSink streams;
    const JsonValue value = JsonReader(diagnostic).Parse("{\"a\": 1, x}");
    EXPECT_EQ(streams.TakeOutput(), "Expected '\"', got 'x', ignoring it.\n");
    EXPECT_EQ(value.GetObject().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(diagnostic.parent_path()));
}

TEST(JsonReader, RejectsWhatItCannotRead)
{
    TemporaryFolder folder;
    const std::string deep(JsonReader::MaximumDepth + 1, '[');
    for (const std::string& text : std::initializer_list<std::string>{"", "   ", "tru", "nul", "[1, 2", "[1 2]", "{\"a\": -}", "{\"a\": 1.2.3}", "@", deep}) {
        EXPECT_THROW(JsonReader(folder.Path() / "Failure.json").Parse(text), std::runtime_error) << text;
    }
}

TEST(JsonReader, ExtremeNumbers)
{
    JsonReader reader("unused/Failure.json");
    EXPECT_TRUE(std::isinf(reader.Parse("1e400").GetDouble()));
    EXPECT_LT(reader.Parse("-1E+400").GetDouble(), 0.0);
    EXPECT_EQ(reader.Parse("1e-400").GetDouble(), 0.0);
    EXPECT_EQ(reader.Parse("-2147483648").GetInteger(), -2147483648);
    EXPECT_TRUE(reader.Parse("2147483648").IsDouble());
}

TEST(JsonReader, AFileThatCannotBeOpenedThrows)
{
    TemporaryFolder folder;
    EXPECT_THROW(JsonReader().ParseFile(folder.Path() / "missing.json"), std::runtime_error);
}
