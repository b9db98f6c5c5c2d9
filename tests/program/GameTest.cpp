// The game itself, driven by recorded input through -playback: the main menu's Play button loads the first
// level.
#include "Core/InputManager.h"
#include "Core/InputRecord.h"
#include "support/ProgramRunner.h"

#include <glm/vec2.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using KestrinEngine::Input::InputManager;
using KestrinEngine::Input::InputRecord;
using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;

namespace {

// The bundled game in a fresh working folder.
void CopyGame(const ProgramRunner& runner)
{
    std::filesystem::copy(std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources", runner.WorkingFolder() / "Resources",
                          std::filesystem::copy_options::recursive);
}

InputRecord Held(glm::vec2 mouse, bool leftDown, std::vector<int> keys, double seconds)
{
    InputRecord record;
    for (int code : keys) {
        const int slot = InputManager::KeySlot(code);
        record.keys[slot / 16] |= 1u << (2 * (slot % 16));
    }
    record.buttons = leftDown ? 1u : 0u;
    record.mousePosition[0] = mouse.x;
    record.mousePosition[1] = mouse.y;
    record.duration = seconds;
    return record;
}

void WriteRecording(const std::filesystem::path& file, const std::vector<InputRecord>& records)
{
    std::ofstream out(file);
    for (const InputRecord& record : records)
        KestrinEngine::Input::WriteInputRecord(out, record);
}

void ExpectCleanEnd(ProgramRunner& runner)
{
    runner.Terminate();
    const ProgramResult result = runner.Wait();
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
}

TEST(Game, PlayOnTheMainMenuLoadsGreenHillZone)
{
    ProgramRunner runner("");
    CopyGame(runner);
    // Away from the buttons for a second, then the left button held on "Play" (world (0, 20)) and let go.
    WriteRecording(runner.WorkingFolder() / "play.input",
                   {Held({150.0f, 90.0f}, false, {}, 1.0), Held({0.0f, 20.0f}, true, {}, 0.5),
                    Held({0.0f, 20.0f}, false, {}, 600.0)});
    ASSERT_TRUE(runner.Start({"-windowed", "-playback", "play.input"}));
    EXPECT_TRUE(runner.WaitForOutput("Main Menu\n")) << runner.Output() << runner.Errors();
    EXPECT_TRUE(runner.WaitForOutput("Green Hill Zone\n")) << runner.Output() << runner.Errors();
    ExpectCleanEnd(runner);
    // Nothing goes wrong after start-up (the lines before it show the GL error buffer being cleared).
    const std::string startedLine = "===STOP IGNORING ERRORS NOW===\n";
    const std::size_t started = runner.Output().find(startedLine);
    ASSERT_NE(started, std::string::npos) << runner.Output();
    EXPECT_EQ(runner.Output().find("ERROR", started + startedLine.size()), std::string::npos) << runner.Output();
}

} // namespace
