// Recording the input of a real run: "-record" creates or empties its file, writes each state of the
// keyboard and mouse buttons when the next begins, and the state current at shutdown when the run ends.
// Keys reach the program through the X server's test extension, as a player's would.
#include "Core/InputRecord.h"
#include "support/FakeKeyboard.h"
#include "support/PrivateDisplay.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

using KestrinEngine::Input::InputRecord;
using KestrinEngine::Input::ReadInputRecord;
using KestrinTest::FakeKeyboard;
using KestrinTest::PrivateDisplay;
using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;

namespace {

const char* const Project = KESTRIN_TEST_DATA_DIR "/Project";
const char* const StartedLine = "===STOP IGNORING ERRORS NOW===\n";

std::vector<InputRecord> ReadRecords(const std::filesystem::path& path)
{
    std::ifstream in(path);
    std::vector<InputRecord> records;
    InputRecord record;
    while (ReadInputRecord(in, record))
        records.push_back(record);
    return records;
}

void ExpectCleanExit(const ProgramResult& result, const ProgramRunner& runner)
{
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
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

TEST(InputRecording, AHeldKeyIsRecordedWithItsDuration)
{
    // A display of its own: keys sent here reach no program of another test.
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb could not be started";
    FakeKeyboard keyboard(display.Name());
    ASSERT_TRUE(keyboard.Usable()) << "the display has no XTest extension";
    ProgramRunner runner(Project);
    runner.SetEnvironment("DISPLAY", display.Name());
    const std::filesystem::path file = runner.WorkingFolder() / "session.input";
    ASSERT_TRUE(runner.Start({"-windowed", "-record"}));
    ASSERT_TRUE(runner.WaitForOutput(StartedLine)) << runner.Output() << runner.Errors();
    keyboard.PointAtTheMiddle();
    keyboard.Key("space", true);
    // The start-up state is written when the Space-down state begins.
    ASSERT_TRUE(runner.WaitFor([&] { return ReadRecords(file).size() == 1; })) << runner.Output();
    keyboard.Key("space", false);
    ASSERT_TRUE(runner.WaitFor([&] { return ReadRecords(file).size() == 2; })) << runner.Output();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);

    const std::vector<InputRecord> records = ReadRecords(file);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].keys, InputRecord().keys);
    InputRecord spaceDown;
    spaceDown.keys[2] = 1; // slot 32: word 2, down bit 0
    EXPECT_EQ(records[1].keys, spaceDown.keys);
    EXPECT_GT(records[1].duration, 0.0);
    EXPECT_EQ(records[2].keys, InputRecord().keys); // the state at shutdown
}

TEST(InputRecording, PlaybackOfAMissingFileRunsWithLiveInput)
{
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "5");
    ExpectCleanExit(runner.Run({"-windowed", "-playback", "absent.input"}), runner);
    EXPECT_NE(runner.Output().find("Playback from absent.input\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(runner.WorkingFolder() / "absent.input"));
}
