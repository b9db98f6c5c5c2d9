// The reader of the small project files: its string and object rules, the fault report and what it rejects.
#include "Platform/Json/JsonReader.h"
#include "Platform/Json/JsonSyntaxError.h"

#include "Core/ScopedMessageSink.h"

#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using KestrinEngine::Platform::JsonReader;
using KestrinEngine::Platform::JsonSyntaxError;
using KestrinEngine::Platform::JsonValue;
using KestrinTest::TemporaryFolder;

namespace {

// Pins down how the JSON reader treats imperfect text. Lost bytes and numbers out of range are
// listed in Warnings() while the text is still accepted. A wrong character where a member name
// belongs is printed, skipped together with some text after it and recorded in the diagnostic
// file, and reading goes on. Cut-off or otherwise unreadable text throws, with the line and column
// where reading stopped. The two case tables share one pattern: make the diagnostic's folder,
// collect the output, parse, then compare the outcome, the output and the diagnostic. Members
// builds the expected objects.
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
        std::string output; // what goes to standard output
        std::string diagnostic; // the diagnostic file afterwards ("" when none is written)
    };
    // Recovery takes the offending character and then the next run of text without blanks. In xy
    // that run is the y, so "c": 3 is still read. After a lone x it is the whole of "c":, which
    // makes the 3 the next offender. Braces in the skipped run still count: x} closes one object
    // and x}} closes two.
    const Case cases[] = {
        {"raw UTF-8 bytes are dropped", "{\"k\": \"caf\xC3\xA9\"}", Members({{"k", "caf"}}), "", ""},
        {"a \\u escape becomes UTF-8", R"({"k": "caf\u00e9"})", Members({{"k", "caf\xC3\xA9"}}), "", ""},
        {"a malformed \\u escape loses its four characters", R"({"k": "a\u00G9b"})", Members({{"k", "ab"}}), "", ""},
        {"an unknown escape loses both characters", R"({"k": "a\qb"})", Members({{"k", "ab"}}), "", ""},
        {"the simple escapes", R"({"k": "\/\"\\\b\f\n\r\t"})", Members({{"k", "/\"\\\b\f\n\r\t"}}), "", ""},
        {"surrogate escapes are not joined", R"({"k": "\ud83d"})", Members({{"k", "\xED\xA0\xBD"}}), "", ""},
        {"a stray character before the closing brace", "{\"a\": 1, \"b\": 2, x}\n", Members({{"a", 1}, {"b", 2}}),
         "Expected '\"', got 'x', ignoring it.\n", "{\"a\":1,\"b\":2,x}"},
        {"a stray character before the closing braces of two objects", "{\"a\": {\"b\": 2, x}}",
         Members({{"a", Members({{"b", 2}})}}), "Expected '\"', got 'x', ignoring it.\n", "{\"a\":{\"b\":2,x}}"},
        {"a lone offender loses the following word", "{\"a\": 1, x \"c\": 3}", Members({{"a", 1}}),
         "Expected '\"', got 'x', ignoring it.\nExpected '\"', got '3', ignoring it.\n", "{\"a\":1,x\"c\":3}"},
        {"a fault inside a word skips the rest of it", "{\"a\": 1, xy \"c\": 3}", Members({{"a", 1}, {"c", 3}}),
         "Expected '\"', got 'x', ignoring it.\n", "{\"a\":1,xy"},
        {"a name without a colon is dropped", R"({"a"; "b": 2})", Members({{"b", 2}}), "", ""},
        {"a name given twice keeps the later value", R"({"a": 1, "a": "two"})", Members({{"a", "two"}}), "", ""},
        {"integers and doubles", R"([7, -3, 7.0, 1e3, 3000000000])", JsonValue::Array{7, -3, 7.0, 1000.0, 3000000000.0},
         "", ""},
        {"literals and nesting", R"({"t": true, "f": false, "n": null, "o": {"a": []}})",
         Members({{"f", false}, {"n", JsonValue()}, {"o", Members({{"a", JsonValue::Array{}}})}, {"t", true}}), "", ""},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const auto diagnostic = folder.Path() / "StressTest" / "Failure.json";
        // The reader does not make this folder itself, and without it leaves no diagnostic.
        std::filesystem::create_directories(diagnostic.parent_path());
        // In place before the parse, because the messages are printed while the text is read.
        KestrinEngine::ScopedMessageSink streams;
        const JsonValue value = JsonReader(diagnostic).Parse(c.text);
        EXPECT_EQ(streams.TakeOutput(), c.output) << c.what;
        EXPECT_TRUE(value == c.expected) << c.what;
        // The diagnostic is the text without its blanks, up to the end of the last skipped run:
        // {"a": 1, xy "c": 3} leaves {"a":1,xy. A file that was not written is expected to read as
        // an empty string.
        EXPECT_EQ(folder.Read("StressTest/Failure.json"), c.diagnostic) << c.what;
    }
}

// A missing diagnostic folder is neither created nor an error. Recovery works as usual: x} is
// skipped, its brace closes the object, and the member a is kept.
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

// A hostile text of 100,000 faults: the recovery goes over each byte once and writes the diagnostic once, so
// the work is a small multiple of the text's length (rescanning from the start for every fault would be
// about 100,000 times the text).
TEST(JsonReader, ManyFaultsReadInLinearWork)
{
    TemporaryFolder folder;
    const auto diagnostic = folder.Path() / "StressTest" / "Failure.json";
    std::filesystem::create_directories(diagnostic.parent_path());
    std::string text = "{\"a\": 1,";
    std::string words;
    for (int fault = 0; fault < 100000; ++fault) {
        // Two letters make each word exactly one fault, x offending and y skipped with it. Single
        // letters would each cost the following word too and halve the number of faults.
        text += " xy";
        words += "xy";
    }
    text += " \"b\": 2}";
    JsonReader reader(diagnostic);
    // GoogleTest allows one capture of standard output at a time, so GetCapturedStdout has to end
    // this one before the next begins.
    testing::internal::CaptureStdout();
    const JsonValue value = reader.Parse(text);
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 100000);
    EXPECT_TRUE(value == Members({{"a", 1}, {"b", 2}}));
    // The file ends at the last fault: 7 characters from before the faults and two for each of
    // them, without the member b that follows.
    EXPECT_EQ(folder.Read("StressTest/Failure.json"), "{\"a\":1," + words);
    // The text has 8 + 300000 + 8 = 300016 bytes, so the limit is 900048 units of work.
    EXPECT_LE(reader.FaultRecoveryWork(), 3 * text.size());
    // Shows that the counter really counts the bytes gone over; a counter stuck at zero would also
    // meet the upper limit.
    EXPECT_GE(reader.FaultRecoveryWork(), text.size());

    // A text rejected after its faults still leaves the last fault's diagnostic.
    std::filesystem::remove(diagnostic);
    // The first parse's file is gone by now, so the one read below must come from this parse. It
    // recovers from xy and then throws at the missing comma in [1 2].
    testing::internal::CaptureStdout();
    EXPECT_THROW(reader.Parse("{\"a\": 1, xy \"b\": [1 2]}"), std::runtime_error);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(folder.Read("StressTest/Failure.json"), "{\"a\":1,xy");
}

// A text cut short, or with more after its value, is rejected with where the reader stopped; a fault that
// came before still prints its message and leaves its diagnostic.
TEST(JsonReader, RejectsCutAndTrailingTextWithLineAndColumn)
{
    struct Case {
        const char* what;
        std::string text;
        std::string error; // what() of the JsonSyntaxError
        std::string output;
        std::string diagnostic;
    };
    const Case cases[] = {
        {"an object cut after a value", "{\n  \"Default\": {\"Square\": \"Square\"},\n  \"Effects\": {",
         "line 3, column 15: unterminated object", "", ""},
        {"an object cut inside a member name", "{\"Def", "line 1, column 6: unterminated string", "", ""},
        {"an object cut after a member name", "{\"a\"", "line 1, column 5: unterminated object", "", ""},
        {"an object cut after its colon", "{\"a\": ", "line 1, column 7: the text ends where a value belongs", "", ""},
        {"a lone opening brace", "{", "line 1, column 2: unterminated object", "", ""},
        {"a string value cut short", "{\"a\": \"abc", "line 1, column 11: unterminated string", "", ""},
        {"a top-level string cut short", "\"abc", "line 1, column 5: unterminated string", "", ""},
        {"a string cut after a backslash", "\"ab\\", "line 1, column 5: unterminated string", "", ""},
        {"an array cut short", "{\"a\": [1, 2", "line 1, column 12: unterminated array", "", ""},
        {"text after the object", "{\"a\": 1}\n{\"b\": 2}", "line 2, column 1: text after the value: '{'", "", ""},
        {"a second value after a number", "7 8", "line 1, column 3: text after the value: '8'", "", ""},
        {"a byte-order mark", "\xEF\xBB\xBF{}", "line 1, column 1: a value cannot begin with the byte 0xEF", "", ""},
        {"an unquoted value", "{\"Default\": {\"Square\": Square}}", "line 1, column 24: a value cannot begin with 'S'",
         "", ""},
        {"a fault in the last word with nothing after it", "{\"a\": 1,x", "line 1, column 10: unterminated object",
         "Expected '\"', got 'x', ignoring it.\n", "{\"a\":1,x"},
        {"a fault's recovery closes only the object whose brace it went over", "{\"a\": {\"b\": 1, x}",
         "line 1, column 18: unterminated object", "Expected '\"', got 'x', ignoring it.\n", "{\"a\":{\"b\":1,x}"},
        {"one byte", "[", "line 1, column 2: the text ends where a value belongs", "", ""},
        {"an empty text", "", "line 1, column 1: the text holds no value", "", ""},
        {"only whitespace", "\n\n  ", "line 3, column 3: the text holds no value", "", ""},
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        const auto diagnostic = folder.Path() / "StressTest" / "Failure.json";
        std::filesystem::create_directories(diagnostic.parent_path());
        KestrinEngine::ScopedMessageSink streams;
        try {
            JsonReader(diagnostic).Parse(c.text);
            // Reached only when Parse returns. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << c.what << ": not rejected";
        } catch (const JsonSyntaxError& error) {
            EXPECT_EQ(std::string(error.what()), c.error) << c.what;
            // The text came from memory, so there is no file to name.
            EXPECT_TRUE(error.File().empty()) << c.what;
        }
        // Checked after the catch, since the message and the diagnostic must be there even though
        // Parse threw.
        EXPECT_EQ(streams.TakeOutput(), c.output) << c.what;
        EXPECT_EQ(folder.Read("StressTest/Failure.json"), c.diagnostic) << c.what;
    }
}

TEST(JsonReader, ARejectedFileIsNamedInTheError)
{
    TemporaryFolder folder;
    folder.Write("Kits.kit", "{\n    \"Default\": {\n        \"Square\": \"Square\"\n");
    try {
        JsonReader(folder.Path() / "Failure.json").ParseFile(folder.Path() / "Kits.kit");
        ADD_FAILURE() << "not rejected";
    } catch (const JsonSyntaxError& error) {
        // The path is expected with forward slashes on every platform, both here and at the front
        // of what().
        EXPECT_EQ(error.File(), (folder.Path() / "Kits.kit").generic_string());
        // The text ends with the newline of its third line, so reading stops at the start of a
        // fourth.
        EXPECT_EQ(error.Line(), 4);
        EXPECT_EQ(error.Column(), 1);
        EXPECT_EQ(std::string(error.what()), error.File() + ": line 4, column 1: unterminated object");
    }
}

TEST(JsonReader, RejectsWhatItCannotRead)
{
    TemporaryFolder folder;
    // One bracket more than the nesting limit allows.
    const std::string deep(JsonReader::MaximumDepth + 1, '[');
    // Literals cut short, a missing comma, a minus without digits, a second decimal point and a
    // byte that begins no value must all throw, instead of giving null or the part read so far.
    for (const std::string& text : std::initializer_list<std::string>{"", "   ", "tru", "nul", "[1, 2", "[1 2]",
                                                                      "{\"a\": -}", "{\"a\": 1.2.3}", "@", deep}) {
        EXPECT_THROW(JsonReader(folder.Path() / "Failure.json").Parse(text), std::runtime_error) << text;
    }
}

TEST(JsonReader, ExtremeNumbers)
{
    // None of these texts has a fault inside an object, so nothing is written to this path.
    JsonReader reader("unused/Failure.json");
    // Too large for a double: no number to use, so null, and the reader says so.
    EXPECT_TRUE(reader.Parse("1e400").IsNull());
    EXPECT_EQ(reader.Warnings(),
              std::vector<std::string>{"the number of the top-level value lies beyond the range of numbers and is "
                                       "read as null"});
    // The largest double is about 1.8e308, so this is out of range on the negative side, with the
    // exponent spelled another way.
    EXPECT_TRUE(reader.Parse("-1E+400").IsNull());
    EXPECT_EQ(reader.Parse("1e-400").GetDouble(), 0.0);
    EXPECT_TRUE(reader.Warnings().empty()) << "a number too small for a double is as good as zero";
    // The lowest 32-bit int is still read as an integer, while 2147483648 is one above the highest
    // and becomes a double.
    EXPECT_EQ(reader.Parse("-2147483648").GetInteger(), -2147483648);
    EXPECT_TRUE(reader.Parse("2147483648").IsDouble());
}

// What a read loses without rejecting the text is listed once per read, by member, in reading order.
TEST(JsonReader, WarningsNameTheMembersThatLostBytesOrNumbers)
{
    JsonReader reader("unused/Failure.json");
    const JsonValue value = reader.Parse("{\"Game Title\": \"Idrazel \xE2\x80\x93 Caf\xC3\xA9\", \"Plain\": \"x\", "
                                         "\"Spaces\": [\"M\xC3\xA9nu\", \"\xC3\xA9t\xC3\xA9\"], \"Volume\": 1e400, "
                                         "\"Nested\": {\"Inner\": \"\\u00e9\"}, \"Caf\xC3\xA9\": 1}");
    // The three bytes of the dash and the two of the accented letter vanish with nothing in their
    // place, which leaves the spaces around the dash side by side.
    EXPECT_EQ(value.GetObject().at("Game Title").GetString(), "Idrazel  Caf");
    EXPECT_TRUE(value.GetObject().at("Volume").IsNull());
    // The damaged texts share one message and the number has its own. "Spaces" holds two damaged
    // strings but is named once, "Nested" is absent because an escape loses nothing, and "Caf" is
    // a member name as it reads after losing its own bytes.
    EXPECT_EQ(reader.Warnings(),
              (std::vector<std::string>{
                  "the text of \"Game Title\", \"Spaces\", \"Caf\" lost the bytes outside ASCII, which this file does "
                  "not keep",
                  "the number of \"Volume\" lies beyond the range of numbers and is read as null"}));
    reader.Parse(R"({"Game Title": "Idrazel"})");
    EXPECT_TRUE(reader.Warnings().empty()) << "each read starts afresh";
}

TEST(JsonReader, AFileThatCannotBeOpenedThrows)
{
    TemporaryFolder folder;
    // A missing file is an error, not an empty value.
    EXPECT_THROW(JsonReader().ParseFile(folder.Path() / "missing.json"), std::runtime_error);
}
