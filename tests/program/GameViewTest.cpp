// Whole-program pictures: what the game shows through its two cameras, read back from the screenshot that the
// KESTRIN_SCREENSHOT_AFTER_FRAMES switch takes, and the bundled demo project starting without an error.
#include "support/BrightLevel.h"
#include "support/FakeKeyboard.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using KestrinTest::ExpectCleanExit;
using KestrinTest::FakeKeyboard;
using KestrinTest::Picture;
using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;
using KestrinTest::ReadScreenshot;
using KestrinTest::ScopedWorkingDirectory;

namespace {

const char* const Project = KESTRIN_TEST_DATA_DIR "/Project";

// A level whose one script holds every logic update for 0.15 s of processor time, so that no frame is shorter:
// fewer than 7 frames a second, far below the delta time's cap of 29.
const char* const SlowLevel = R"({
    "~~Space": "Slow",
    "Slow1": {
        "~~Name": "Slow",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 1.0, "y": 1.0 },
            "translation_": { "x": 0.0, "y": 0.0, "z": 10.0 }
        },
        "LuaComponent": {},
        "~~Lua Components": { "SlowFrames": {} }
    }
})";

const char* const SlowFramesScript = R"(
local frames = 0
local function Hold(event)
    local start = os.clock()
    while os.clock() - start < 0.15 do
    end
    frames = frames + 1
    print("slow frame " .. frames)
    io.stdout:flush()
end
function Initialize()
    Space:ConnectLogicUpdate(Hold)
end
function Destroy()
    if Space ~= nil then
        Space:DisconnectLogicUpdate(Hold)
    end
end
)";

void CopyInto(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::filesystem::create_directories(to.parent_path());
    std::filesystem::copy(from, to,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

// The lines of the output that report a fault: the console's errors, GL errors, failed loads. Warnings are
// not faults (a skeleton still loading says so).
std::vector<std::string> FaultLines(const std::string& output)
{
    std::vector<std::string> faults;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (const char* mark : {"ERROR", "Error", "error", "Failed", "failed", "not found", "does not exist",
                                 "INVALID_", "OUT_OF_MEMORY"}) {
            if (line.find(mark) != std::string::npos) {
                faults.push_back(line);
                break;
            }
        }
    }
    return faults;
}

// The GL start-up clears the errors its set-up leaves, between two marker lines; those are no fault.
std::string WithoutStartupErrors(std::string output)
{
    const std::string begin = "===IGNORE THESE ERRORS, CLEARING OPENGL'S ERROR BUFFER===\n";
    const std::string end = "===STOP IGNORING ERRORS NOW===\n";
    const std::size_t from = output.find(begin);
    const std::size_t to = output.find(end);
    if (from != std::string::npos && to != std::string::npos && from < to)
        output.erase(from, to + end.size() - from);
    return output;
}

} // namespace

TEST(GameView, TheLevelSpritesAreDrawnThroughTheMainCameraOverBlack)
{
    ProgramRunner runner(Project);
    const std::filesystem::path resources = ScopedWorkingDirectory::SourceRoot() / "Resources";
    CopyInto(resources / "Fonts", runner.WorkingFolder() / "Resources/Fonts");
    CopyInto(resources / "Textures/DEMO_White.png", runner.WorkingFolder() / "Resources/Textures/DEMO_White.png");
    std::ofstream(runner.WorkingFolder() / "Resources/Config/Level - Bright.json") << KestrinTest::BrightLevel;

    runner.SetEnvironment("KESTRIN_SCREENSHOT_AFTER_FRAMES", "3");
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "3");
    const ProgramResult result = runner.Run({"-windowed", "-load=Bright"});
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    ASSERT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
    EXPECT_NE(runner.Output().find("Saved screenshot to "), std::string::npos) << runner.Output();

    Picture picture;
    ASSERT_TRUE(ReadScreenshot(runner, picture)) << runner.Output();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    // The view is 200 units high over 720 pixels: the square spans 144 pixels around the centre. The points
    // lie 40 pixels off the centre on the diagonals, clear of the mouse cursor, which may sit at the centre.
    for (const auto& [x, y] : {std::pair{600, 320}, std::pair{680, 320}, std::pair{600, 400}, std::pair{680, 400}})
        EXPECT_GT(picture.Brightest(x, y), 200) << x << ", " << y;
    // Far from the square the level is black, also after the bloom.
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{1260, 20}, std::pair{20, 700}, std::pair{1260, 700},
                               std::pair{300, 360}, std::pair{980, 360}})
        EXPECT_LT(picture.Brightest(x, y), 16) << x << ", " << y;
}

TEST(GameView, TheBundledProjectStartsWithoutAnError)
{
    ProgramRunner runner(std::filesystem::path{});
    const std::filesystem::path resources = runner.WorkingFolder() / "Resources";
    CopyInto(ScopedWorkingDirectory::SourceRoot() / "Resources", resources);
    // The start-up asks for the player's controller script; until the bundled project has its own, the test
    // project's empty one stands in, so that every other message of the start is checked.
    const std::filesystem::path controller = resources / "Scripts/Components/PlayerController.lua";
    if (!std::filesystem::exists(controller))
        CopyInto(std::filesystem::path(Project) / "Resources/Scripts/Components/PlayerController.lua", controller);
    runner.SetEnvironment("KESTRIN_SCREENSHOT_AFTER_FRAMES", "20");
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "20");
    const ProgramResult result = runner.Run({"-windowed"});
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
    // The game-start file names the first level, the main menu, whose space name the level reader prints.
    EXPECT_NE(runner.Output().find("\nMain Menu\n"), std::string::npos) << runner.Output();
    for (const std::string& line : FaultLines(WithoutStartupErrors(runner.Output())))
        ADD_FAILURE() << line;

    // The level fills the middle of the view: the floor below the centre, the skeleton walking on it.
    Picture picture;
    ASSERT_TRUE(ReadScreenshot(runner, picture)) << runner.Output();
    int lit = 0;
    for (int y = 0; y < picture.height; y += 8)
        for (int x = 0; x < picture.width; x += 8)
            lit += picture.Brightest(x, y) > 32 ? 1 : 0;
    EXPECT_GT(lit, 300) << "of " << (picture.width / 8) * (picture.height / 8) << " samples";
    // The floor, 32 units below the centre at 3.6 pixels a unit.
    EXPECT_GT(picture.Brightest(640, 360 + 115), 32);
}

// The shadow under the crate of "Drawables" darkens the floor softly and leaves the crate whole: a shadow drawn
// first must not hide the lower edge of the object that casts it.
TEST(GameView, TheCratesShadowLiesOnTheFloorAndLeavesTheCrateWhole)
{
    ProgramRunner runner(std::filesystem::path{});
    CopyInto(ScopedWorkingDirectory::SourceRoot() / "Resources", runner.WorkingFolder() / "Resources");
    runner.SetEnvironment("KESTRIN_SCREENSHOT_AFTER_FRAMES", "20");
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "20");
    const ProgramResult result = runner.Run({"-windowed", "-load=Drawables"});
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    ASSERT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
    Picture picture;
    ASSERT_TRUE(ReadScreenshot(runner, picture)) << runner.Output();
    // The view is 200 units high over 720 pixels and centred on the origin.
    const auto pixelX = [](float x) { return static_cast<int>(640.0f + x * 3.6f); };
    const auto pixelY = [](float y) { return static_cast<int>(360.0f - y * 3.6f); };
    // The crate, 20 units wide at (-90, -57), floats 3 units over the floor, whose top is at y -70; its shadow
    // reaches 5 units above the floor and is shifted a quarter of its distance (13 units) to the left.
    int hidden = 0;
    for (int y = pixelY(-47.0f) + 2; y <= pixelY(-67.0f) - 2; ++y)
        for (int x = pixelX(-100.0f) + 2; x <= pixelX(-80.0f) - 2; ++x)
            hidden += picture.Brightest(x, y) < 150 ? 1 : 0;
    EXPECT_EQ(hidden, 0) << "pixels of the crate covered";
    const int floorY = pixelY(-71.5f);
    const int lit = picture.Brightest(pixelX(40.0f), floorY);
    const int shaded = picture.Brightest(pixelX(-93.25f), floorY);
    EXPECT_GT(lit, 60);
    EXPECT_LT(shaded, lit - 20) << "the floor under the crate is darker";
    EXPECT_GT(shaded, lit / 3) << "a soft shadow, not a black hole";
}

// F2 shows the frame rate the clock measured: a game running at a few frames a second shows a one-figure rate
// in red in the top left corner, not the 29 of the capped delta time.
TEST(GameView, TheFrameRateDisplayShowsTheMeasuredRateOfASlowGame)
{
    ProgramRunner runner(Project);
    const std::filesystem::path resources = ScopedWorkingDirectory::SourceRoot() / "Resources";
    CopyInto(resources / "Fonts", runner.WorkingFolder() / "Resources/Fonts");
    std::ofstream(runner.WorkingFolder() / "Resources/Config/Level - Slow.json") << SlowLevel;
    std::ofstream(runner.WorkingFolder() / "Resources/Scripts/Components/SlowFrames.lua") << SlowFramesScript;
    ASSERT_TRUE(runner.Start({"-windowed", "-load=Slow"})) << runner.Errors();
    FakeKeyboard keyboard(runner.DisplayName());
    ASSERT_TRUE(keyboard.Usable()) << "the display has no XTest extension";
    // The figure is refreshed once a quarter second of game time has gathered, more than 8 capped frames.
    ASSERT_TRUE(runner.WaitForOutput("slow frame 12\n")) << runner.Output() << runner.Errors();
    // F2 switches the display on and F1 takes the picture of the same frame: both act when released.
    keyboard.PointAtTheMiddle();
    for (const char* key : {"F2", "F1"}) {
        keyboard.Key(key, true);
        keyboard.Key(key, false);
    }
    ASSERT_TRUE(runner.WaitForOutput("Saved screenshot to ")) << runner.Output();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);

    Picture picture;
    ASSERT_TRUE(ReadScreenshot(runner, picture)) << runner.Output();
    int left = picture.width, right = -1;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 120; ++x) {
            const unsigned char* p = picture.At(x, y);
            if (p[0] > 150 && p[1] < 80 && p[2] < 80) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_GE(right, 0) << "no red figure in the corner";
    // One figure is about 11 pixels wide at the display's size; "29" would be about 27.
    EXPECT_LE(right - left + 1, 16) << "from x " << left << " to " << right;
}
