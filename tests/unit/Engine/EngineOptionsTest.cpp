// The command line: first matching option per argument, the record/playback rule and the echoed file.
#include "EngineOptions.h"

#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// ParseCommandLine and ChooseRandomSeed are checked through tables whose rows pair an input with
// its whole expected result. Parse puts a program name in front of a row's arguments, runs the
// parser while a sink collects its output, and returns options and text together in a Parsed.
// FileOf then makes the file name, which may be null, comparable with a string. A file name taken
// from the command line is a pointer into the caller's arguments, so those strings must outlive
// the options.
struct Parsed {
    EngineOptions options;
    std::string output;
};

Parsed Parse(std::vector<const char*> arguments)
{
    // Slot 0 is the program name, as in main, so even an empty row passes a count of 1.
    arguments.insert(arguments.begin(), "Idrazel");
    // The sink has to exist before the parser runs, because the echoed line is written during that
    // call.
    ScopedMessageSink streams;
    // The vector ends with this function, but a file name taken from it points to a string
    // literal, so it stays valid in the returned options.
    Parsed parsed{ParseCommandLine(static_cast<int>(arguments.size()), arguments.data()), {}};
    parsed.output = streams.TakeOutput();
    return parsed;
}

// Building a std::string from a null pointer is undefined, so a missing file name becomes
// "(none)".
std::string FileOf(const EngineOptions& options)
{
    return options.inputFile ? options.inputFile : "(none)";
}

} // namespace

TEST(EngineOptions, Table)
{
    struct Case {
        std::vector<const char*> arguments;
        bool editor, windowed, record, playback, random;
        std::string level, inputFile, output;
    };
    // The later of -windowed and -fullscreen wins, but the first of -record and -playback wins,
    // and the other changes neither flag nor file. Without a file name behind them they use
    // session.input. -quickEditor, -Editor and --windowed set nothing. In "xx-load=A" the six
    // dropped characters are "xx-loa", which leaves "d=A".
    const std::vector<Case> cases = {
        {{}, false, false, false, false, false, "", "(none)", ""},
        {{"-editor"}, true, false, false, false, false, "", "(none)", ""},
        {{"-quickEditor"}, false, false, false, false, false, "", "(none)", ""},
        {{"-game", "-windowed"}, false, true, false, false, false, "", "(none)", ""},
        {{"-windowed", "-fullscreen"}, false, false, false, false, false, "", "(none)", ""},
        {{"-fullscreen", "-windowed"}, false, true, false, false, false, "", "(none)", ""},
        {{"-load=Tutorial"}, false, false, false, false, false, "Tutorial", "(none)", ""},
        {{"-load=Level Two", "-windowed"}, false, true, false, false, false, "Level Two", "(none)", ""},
        {{"-load="}, false, false, false, false, false, "", "(none)", ""},
        // "-load=" matches anywhere in an argument; the first six characters are dropped.
        {{"xx-load=A"}, false, false, false, false, false, "d=A", "(none)", ""},
        {{"-record"}, false, false, true, false, false, "", "session.input", "Recording input to session.input\n"},
        {{"-record", "-windowed"},
         false,
         true,
         true,
         false,
         false,
         "",
         "session.input",
         "Recording input to session.input\n"},
        {{"-record", "a.input", "-playback", "b.input"},
         false,
         false,
         true,
         false,
         false,
         "",
         "a.input",
         "Recording input to a.input\n"},
        {{"-playback", "b.input", "-record", "a.input"},
         false,
         false,
         false,
         true,
         false,
         "",
         "b.input",
         "Playback from b.input\n"},
        {{"-windowed", "-playback"},
         false,
         true,
         false,
         true,
         false,
         "",
         "session.input",
         "Playback from session.input\n"},
        {{"-random", "-Editor", "--windowed", "junk"}, false, false, false, false, true, "", "(none)", ""},
        // A consumed file name is never read as an option.
        {{"-record", "-load=x.input"},
         false,
         false,
         true,
         false,
         false,
         "x.input",
         "session.input",
         "Recording input to session.input\n"},
        {{"-playback", "take.input", "-editor"},
         true,
         false,
         false,
         true,
         false,
         "",
         "take.input",
         "Playback from take.input\n"},
    };
    for (const auto& c : cases) {
        // The joined arguments name the failing row; the row without arguments has an empty label.
        std::string label;
        for (const char* argument : c.arguments)
            label += std::string(argument) + " ";
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.options.editor, c.editor) << label;
        EXPECT_EQ(parsed.options.windowed, c.windowed) << label;
        EXPECT_EQ(parsed.options.record, c.record) << label;
        EXPECT_EQ(parsed.options.playback, c.playback) << label;
        EXPECT_EQ(parsed.options.random, c.random) << label;
        // The table has no column for vsync: it stays on in every row.
        EXPECT_TRUE(parsed.options.vsync) << label;
        EXPECT_EQ(parsed.options.level, c.level) << label;
        EXPECT_EQ(FileOf(parsed.options), c.inputFile) << label;
        EXPECT_EQ(parsed.output, c.output) << label;
    }
}

TEST(EngineOptions, InputFilePointsIntoTheArguments)
{
    std::vector<const char*> arguments = {"Idrazel", "-record", "mine.input"};
    const EngineOptions options = ParseCommandLine(3, arguments.data());
    // This compares addresses, not text: the parser hands back the caller's own pointer and makes
    // no copy.
    EXPECT_EQ(options.inputFile, arguments[2]);
}

// KESTRIN_RANDOM_SEED repeats a run's random numbers; anything but a whole number that fits leaves the time.
TEST(EngineOptions, RandomSeedFromTheEnvironmentOrTheTime)
{
    struct Case {
        std::optional<std::string> value;
        unsigned seed;
        bool warned;
    };
    const long long now = 1700000000;
    // An unset and an empty variable both give the time silently, while 0 is a valid seed.
    // 4294967295 is the largest 32-bit unsigned value; one more no longer fits and gives the time
    // with a warning, as do a sign, trailing letters and plain text.
    const Case cases[] = {
        {std::nullopt, 1700000000u, false},
        {"", 1700000000u, false},
        {"42", 42u, false},
        {"0", 0u, false},
        {"4294967295", 4294967295u, false},
        {"4294967296", 1700000000u, true},
        {"-1", 1700000000u, true},
        {"7x", 1700000000u, true},
        {"seed", 1700000000u, true},
    };
    for (const Case& c : cases) {
        // Failures show "(unset)" for a missing variable, which sets that row apart from the empty
        // string.
        SCOPED_TRACE(c.value.value_or("(unset)"));
        KestrinTest::ScopedEnvironment environment;
        environment.Set("KESTRIN_RANDOM_SEED", c.value);
        std::vector<int> levels;
        // Only the level is kept, so the wording of the warning can change without failing the
        // test.
        SetMessageSink([&](const std::string&, int level) { levels.push_back(level); });
        EXPECT_EQ(ChooseRandomSeed(now), c.seed);
        // The sink refers to levels, a local of this pass, so it is removed before that vector is
        // destroyed.
        SetMessageSink({});
        // A rejected value must give exactly one warning, and the other rows no message at all.
        EXPECT_EQ(levels, c.warned ? std::vector<int>{Warning} : std::vector<int>{});
    }
}
