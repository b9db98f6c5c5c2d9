// Recording the input of a real run: "-record" creates or empties its file, writes each state of the
// keyboard and mouse buttons when the next begins, and the state current at shutdown when the run ends.
// Keys reach the program through the X server's test extension, as a player's would.
#include "Core/InputRecord.h"
#include "support/FakeKeyboard.h"
#include "support/PrivateDisplay.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

using KestrinEngine::Input::InputRecord;
using KestrinEngine::Input::ReadInputRecords;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FakeKeyboard;
using KestrinTest::PrivateDisplay;
using KestrinTest::ProgramRunner;

namespace {

const char* const Project = KESTRIN_TEST_DATA_DIR "/Project";
const char* const StartedLine = "===STOP IGNORING ERRORS NOW===\n";

std::vector<InputRecord> ReadRecords(const std::filesystem::path& path)
{
    std::ifstream in(path);
    return ReadInputRecords(in);
}

// One frame of the input trace (KESTRIN_INPUT_TRACE): key words and button word.
struct TracedFrame {
    std::array<std::uint32_t, 15> keys{};
    std::uint32_t buttons = 0;
};

std::vector<TracedFrame> ReadTrace(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<TracedFrame> frames;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        TracedFrame frame;
        for (std::uint32_t& word : frame.keys)
            fields >> word;
        fields >> frame.buttons;
        if (fields)
            frames.push_back(frame);
    }
    return frames;
}

constexpr std::uint32_t DownBits = 0x55555555u;

// The down states of the trace, each once in the order they followed each other.
std::vector<std::array<std::uint32_t, 16>> DistinctDownStates(const std::vector<TracedFrame>& frames)
{
    std::vector<std::array<std::uint32_t, 16>> states;
    for (const TracedFrame& frame : frames) {
        std::array<std::uint32_t, 16> state{};
        for (int w = 0; w < 15; ++w)
            state[w] = frame.keys[w] & DownBits;
        state[15] = frame.buttons & DownBits;
        if (states.empty() || states.back() != state)
            states.push_back(state);
    }
    return states;
}

std::array<std::uint32_t, 16> StateOf(const InputRecord& record)
{
    std::array<std::uint32_t, 16> state{};
    std::copy(record.keys.begin(), record.keys.end(), state.begin());
    state[15] = record.buttons;
    return state;
}

// The states as "word2/buttons" pairs, for failure messages.
std::string Describe(const std::vector<std::array<std::uint32_t, 16>>& states)
{
    std::string text;
    for (const auto& state : states) {
        text += "[";
        for (std::uint32_t word : state)
            text += std::to_string(word) + " ";
        text += "]";
    }
    return text;
}

} // namespace

TEST(InputRecording, ARunWithoutInputRecordsItsOneStateAtShutdown)
{
    ProgramRunner runner(Project);
    const std::filesystem::path file = runner.WorkingFolder() / "quiet.input";
    std::ofstream(file) << "the previous recording\n";
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "20");
    ExpectCleanExit(runner.Run({"-windowed", "-record", "quiet.input"}), runner);
    EXPECT_NE(runner.Output().find("Recording input to quiet.input\n"), std::string::npos);
    const std::vector<InputRecord> records = ReadRecords(file);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].keys, InputRecord().keys);
    EXPECT_EQ(records[0].buttons, 0u);
    EXPECT_GT(records[0].duration, 0.0);
    EXPECT_FALSE(std::filesystem::exists(runner.WorkingFolder() / "session.input"));
}

namespace {

// Space pressed and released on a recorded run, the run ended: the records of the file. Held, the release
// waits until the program has written the Space-down state's start; tapped, it follows the press at once, and
// both reach the program in one pump of its events, between two frames.
std::vector<InputRecord> RecordSpace(bool held)
{
    ProgramRunner runner(Project);
    const std::filesystem::path file = runner.WorkingFolder() / "session.input";
    EXPECT_TRUE(runner.Start({"-windowed", "-record"})) << runner.Errors();
    FakeKeyboard keyboard(runner.DisplayName());
    EXPECT_TRUE(keyboard.Usable()) << "the display has no XTest extension";
    EXPECT_TRUE(runner.WaitForOutput(StartedLine)) << runner.Output() << runner.Errors();
    keyboard.PointAtTheMiddle();
    keyboard.Key("space", true);
    // The start-up state is written when the Space-down state begins, that one when the all-up state follows.
    if (held) {
        EXPECT_TRUE(runner.WaitFor([&] { return ReadRecords(file).size() == 1; })) << runner.Output();
    }
    keyboard.Key("space", false);
    EXPECT_TRUE(runner.WaitFor([&] { return ReadRecords(file).size() == 2; })) << runner.Output();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
    return ReadRecords(file);
}

void ExpectSpaceDownThenUp(const std::vector<InputRecord>& records)
{
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].keys, InputRecord().keys);
    InputRecord spaceDown;
    spaceDown.keys[2] = 1; // slot 32: word 2, down bit 0
    EXPECT_EQ(records[1].keys, spaceDown.keys);
    EXPECT_GT(records[1].duration, 0.0);
    EXPECT_EQ(records[2].keys, InputRecord().keys); // the state at shutdown
}

} // namespace

TEST(InputRecording, AHeldKeyIsRecordedWithItsDuration)
{
    ExpectSpaceDownThenUp(RecordSpace(true));
}

// The tap counts as down for a frame, and so the recording holds it.
TEST(InputRecording, AQuickTapIsRecorded)
{
    ExpectSpaceDownThenUp(RecordSpace(false));
}

// A soak run with random input repeats with its seed: KESTRIN_RANDOM_SEED gives two runs the same input, frame
// by frame, and the scripts the same math.random numbers; every run says which seed it has.
// Three runs of the program of 60 frames each: two with the same seed and one seeded by the time.
TEST(InputRecording, RandomInputRepeatsWithItsSeed)
{
    const char* const level = R"({
    "~~Space": "Dice",
    "Dice1": {
        "~~Name": "Dice",
        "Transform": { "rotation_": 0.0, "scale_": { "x": 1.0, "y": 1.0 }, "translation_": { "x": 0.0, "y": 0.0, "z": 10.0 } },
        "LuaComponent": {},
        "~~Lua Components": { "Dice": {} }
    }
})";
    const char* const script = "function Initialize()\n"
                               "    print(\"dice \" .. math.random(1000000) .. \" \" .. math.random(1000000))\n"
                               "end\n"
                               "function Destroy()\n"
                               "end\n";
    struct Run {
        std::string output;
        std::vector<TracedFrame> frames;
    };
    const auto run = [&](const char* seed) {
        ProgramRunner runner(Project);
        std::ofstream(runner.WorkingFolder() / "Resources/Config/Level - Dice.json") << level;
        std::ofstream(runner.WorkingFolder() / "Resources/Scripts/Components/Dice.lua") << script;
        const std::filesystem::path trace = runner.WorkingFolder() / "trace.txt";
        runner.SetEnvironment("KESTRIN_INPUT_TRACE", trace.string());
        runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "60");
        if (seed)
            runner.SetEnvironment("KESTRIN_RANDOM_SEED", seed);
        ExpectCleanExit(runner.Run({"-windowed", "-random", "-load=Dice"}, std::chrono::minutes(5)), runner);
        return Run{runner.Output(), ReadTrace(trace)};
    };
    const Run first = run("424242");
    const Run second = run("424242");
    EXPECT_NE(first.output.find("Random seed: 424242\n"), std::string::npos) << first.output;
    const auto dice = [](const std::string& output) {
        const std::size_t at = output.find("dice ");
        return at == std::string::npos ? std::string() : output.substr(at, output.find('\n', at) - at);
    };
    EXPECT_FALSE(dice(first.output).empty()) << first.output;
    EXPECT_EQ(dice(second.output), dice(first.output));
    ASSERT_GE(first.frames.size(), 50u);
    ASSERT_EQ(second.frames.size(), first.frames.size());
    int changes = 0;
    for (std::size_t i = 0; i < first.frames.size(); ++i) {
        EXPECT_EQ(second.frames[i].keys, first.frames[i].keys) << "frame " << i;
        EXPECT_EQ(second.frames[i].buttons, first.frames[i].buttons) << "frame " << i;
        changes += i > 0 && first.frames[i].keys != first.frames[i - 1].keys;
    }
    EXPECT_GT(changes, 5) << "the random input changes the keys";
    // Without the variable the time seeds the run, and the line tells which seed it was.
    const Run timed = run(nullptr);
    EXPECT_NE(timed.output.find("Random seed: "), std::string::npos) << timed.output;
    EXPECT_NE(dice(timed.output), dice(first.output)) << "the scripts' numbers follow the seed";
}

TEST(InputRecording, PlaybackOfAMissingFileRunsWithLiveInput)
{
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "5");
    ExpectCleanExit(runner.Run({"-windowed", "-playback", "absent.input"}), runner);
    EXPECT_NE(runner.Output().find("Playback from absent.input\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(runner.WorkingFolder() / "absent.input"));
    // Said on the console and in the log, like every other warning.
    const std::string warning = "The input recording absent.input does not exist; the input is live.";
    EXPECT_NE(runner.Output().find("WARNING: " + warning), std::string::npos) << runner.Output();
    std::ifstream log(runner.Home() / "Documents/Games/Idrazel/Logs/log_0001.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find(warning), std::string::npos) << logged;
}

// A recording whose key word is -1 (every key held, were it taken as a word) is damaged: the records before it
// play, the input goes live, and the warning reaches the console and the log.
TEST(InputRecording, PlaybackOfANegativeKeyWordIsRefusedAsDamage)
{
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "5");
    std::ofstream(runner.WorkingFolder() / "damaged.input")
        << "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n0\n0 0 0\n0.01\n\n-1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \n0\n0 0 0\n10\n\n";
    ExpectCleanExit(runner.Run({"-windowed", "-playback", "damaged.input"}), runner);
    const std::string warning = "The input recording damaged.input is damaged: record 2 cannot be played";
    EXPECT_NE(runner.Output().find("WARNING: " + warning), std::string::npos) << runner.Output();
    std::ifstream log(runner.Home() / "Documents/Games/Idrazel/Logs/log_0001.log");
    const std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(logged.find(warning), std::string::npos) << logged;
}

// A session typed into one run is played back into another: the second run's input goes through the same
// states in the same order, each for at least a frame, with keys that went down pressed in their first frame.
TEST(InputRecording, PlaybackReplaysARecordedSession)
{
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb could not be started";
    FakeKeyboard keyboard(display.Name());
    ASSERT_TRUE(keyboard.Usable()) << "the display has no XTest extension";

    ProgramRunner recorder(Project);
    const std::filesystem::path file = recorder.WorkingFolder() / "typed.input";
    recorder.SetEnvironment("DISPLAY", display.Name());
    ASSERT_TRUE(recorder.Start({"-windowed", "-record", "typed.input"}));
    ASSERT_TRUE(recorder.WaitForOutput(StartedLine)) << recorder.Output() << recorder.Errors();
    keyboard.PointAtTheMiddle();
    // Each change is seen by the program before the next: a record is written whenever a new state begins.
    const std::pair<const char*, bool> steps[] = {{"space", true}, {"a", true}, {"space", false}, {"a", false}};
    std::size_t written = 0;
    for (const auto& [key, press] : steps) {
        keyboard.Key(key, press);
        ++written;
        ASSERT_TRUE(recorder.WaitFor([&] { return ReadRecords(file).size() == written; })) << key;
    }
    recorder.Terminate();
    ExpectCleanExit(recorder.Wait(), recorder);
    const std::vector<InputRecord> records = ReadRecords(file);
    ASSERT_EQ(records.size(), 5u);

    ProgramRunner player(Project);
    std::filesystem::copy_file(file, player.WorkingFolder() / "typed.input");
    const std::filesystem::path trace = player.WorkingFolder() / "trace.txt";
    player.SetEnvironment("DISPLAY", display.Name());
    player.SetEnvironment("KESTRIN_INPUT_TRACE", trace.string());
    ASSERT_TRUE(player.Start({"-windowed", "-playback", "typed.input"}));
    std::vector<std::array<std::uint32_t, 16>> expected;
    for (const InputRecord& record : records)
        if (record.duration > 0.0 && (expected.empty() || expected.back() != StateOf(record)))
            expected.push_back(StateOf(record));
    ASSERT_TRUE(player.WaitFor([&] { return DistinctDownStates(ReadTrace(trace)) == expected; }))
        << Describe(DistinctDownStates(ReadTrace(trace))) << " instead of " << Describe(expected);
    player.Terminate();
    ExpectCleanExit(player.Wait(), player);

    // A key that went down in playback is pressed in its first frame only.
    const std::vector<TracedFrame> frames = ReadTrace(trace);
    int pressedFrames = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const std::uint32_t spaceWord = frames[i].keys[2];
        const bool wasDown = i > 0 && (frames[i - 1].keys[2] & 1u);
        const bool wentDown = (spaceWord & 1u) && !wasDown;
        EXPECT_EQ((spaceWord >> 1) & 1u, wentDown ? 1u : 0u) << "frame " << i;
        pressedFrames += wentDown;
    }
    EXPECT_EQ(pressedFrames, 1);
}
