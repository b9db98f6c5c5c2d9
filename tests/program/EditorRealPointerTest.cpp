// Whole-program editor runs driven by the real X pointer (XTest on the run's own X server), with no mouse event
// from the event script: selecting, dragging and panning on the game view follow the pointer, a release over
// another window ends the drag, and the close prompt is a real message box whose "No" button, clicked with the
// pointer, ends the editor. Each step waits until the editor has run whole frames after it (its input trace
// grows), never for a fixed time.
#include "Platform/Json/JsonValue.h"
#include "support/DisplayWindows.h"
#include "support/EditorProgramRun.h"
#include "support/FakeKeyboard.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::DisplayWindows;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FakeKeyboard;
using KestrinTest::FindDumpWindow;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;

namespace {

constexpr unsigned int LeftButton = 1;
constexpr unsigned int RightButton = 3;

// The player, 60 x 60 at (100, 50), alone in the level.
const char* const YardLevel = R"({
    "~~Space": "Yard",
    "Idrazel1": {
        "~~Name": "Idrazel",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 60.0, "y": 60.0 },
            "translation_": { "x": 100.0, "y": 50.0, "z": 5.0 }
        }
    }
})";

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    bool Contains(int px, int py) const { return x <= px && px < x + w && y <= py && py < y + h; }
};

Rect DumpRect(const JsonValue& dump, const char* window)
{
    const JsonValue* entry = FindDumpWindow(dump, window);
    if (entry == nullptr)
        return {};
    const auto& rect = entry->GetObject().at("rect").GetArray();
    return {rect[0].GetInteger(), rect[1].GetInteger(), rect[2].GetInteger(), rect[3].GetInteger()};
}

std::size_t LineCount(const std::filesystem::path& path)
{
    const std::string text = EditorProgramRun::ReadText(path);
    std::size_t lines = 0;
    for (const char c : text)
        lines += c == '\n' ? 1 : 0;
    return lines;
}

// An editor run on the yard level with its input traced, on an X server of its own.
class PointerRun : public EditorProgramRun {
public:
    PointerRun()
    {
        StartOnLevel("Yard", YardLevel);
        Runner().SetEnvironment("KESTRIN_INPUT_TRACE", trace_.string());
    }

    // Starts the editor with no mouse event in its script, only a dump of its windows once it runs.
    bool StartAndDump(JsonValue& dump) { return Start("frame 5\ndump start\n") && WaitForDump("start", dump); }

    // Waits until the editor has run two whole frames since now: whatever the pointer did before has been
    // seen by its event step and its tools.
    bool Settle()
    {
        const std::size_t seen = LineCount(trace_);
        return Runner().WaitFor([&] { return LineCount(trace_) >= seen + 2; });
    }

private:
    const std::filesystem::path trace_ = Runner().WorkingFolder() / "input-trace.txt";
};

// Moves the pointer in `steps` even steps from where it is to (x, y), letting the editor see each.
void MoveInSteps(FakeKeyboard& pointer, PointerRun& run, int x, int y, int steps = 3)
{
    int fromX = 0;
    int fromY = 0;
    ASSERT_TRUE(pointer.PointerPosition(fromX, fromY));
    for (int step = 1; step <= steps; ++step) {
        pointer.MovePointerTo(fromX + (x - fromX) * step / steps, fromY + (y - fromY) * step / steps);
        ASSERT_TRUE(run.Settle()) << run.Runner().Output();
    }
}

void Press(FakeKeyboard& pointer, PointerRun& run, unsigned int button, bool press)
{
    pointer.Button(button, press);
    ASSERT_TRUE(run.Settle()) << run.Runner().Output();
}

} // namespace

// With the real pointer: the right button pans the view, a press selects the player, the next press drags it by
// the middle of the move arrows, and a drag released over the console window ends there, so that a later press
// there, moved back into the game view, moves nothing. Ctrl+S then saves where the player ended.
// One editor run whose some 25 pointer steps each wait for two whole frames of the editor, drawn through the
// software renderer.
TEST(EditorRealPointer, PanSelectAndDragFollowTheXPointer)
{
    PointerRun run;
    ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.StartAndDump(dump)) << runner.Output() << runner.Errors();
    FakeKeyboard pointer(runner.DisplayName());
    ASSERT_TRUE(pointer.Usable()) << "the display has no XTest extension";

    const Rect game = DumpRect(dump, "game");
    const Rect console = DumpRect(dump, "console");
    ASSERT_GT(game.w, 0);
    const double cameraX = dump["camera"]["translation"].GetArray()[0].GetDouble();
    const double cameraY = dump["camera"]["translation"].GetArray()[1].GetDouble();
    const double halfW = dump["camera"]["viewHalfExtents"].GetArray()[0].GetDouble();
    const double halfH = dump["camera"]["viewHalfExtents"].GetArray()[1].GetDouble();
    // World units per screen pixel, across and down.
    const double unitsX = 2.0 * halfW / game.w;
    const double unitsY = 2.0 * halfH / game.h;
    const auto screenX = [&](double x) {
        return game.x + game.w / 2 + static_cast<int>(std::lround((x - cameraX) / unitsX));
    };
    const auto screenY = [&](double y) {
        return game.y + game.h / 2 - static_cast<int>(std::lround((y - cameraY) / unitsY));
    };
    for (const Rect& other : {DumpRect(dump, "properties"), DumpRect(dump, "quick"), console})
        ASSERT_FALSE(other.Contains(screenX(100), screenY(50))) << "another window covers the player";

    // The pan: the world point under the pointer stays under it, so the player is drawn 120 pixels further left.
    pointer.MovePointerTo(screenX(-100), screenY(50));
    ASSERT_TRUE(run.Settle());
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, RightButton, true));
    ASSERT_NO_FATAL_FAILURE(MoveInSteps(pointer, run, screenX(-100) - 120, screenY(50)));
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, RightButton, false));
    const int playerX = screenX(100) - 120;
    const int playerY = screenY(50);

    // The first press selects, the second one drags: 60 pixels right and 40 up.
    pointer.MovePointerTo(playerX, playerY);
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, LeftButton, true));
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, LeftButton, false));
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, LeftButton, true));
    ASSERT_NO_FATAL_FAILURE(MoveInSteps(pointer, run, playerX + 60, playerY - 40));
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, LeftButton, false));

    // Another drag, 30 pixels right, then over the console window, released there; pressed there again and
    // brought back over the game view it moves nothing.
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, LeftButton, true));
    ASSERT_NO_FATAL_FAILURE(MoveInSteps(pointer, run, playerX + 90, playerY - 40));
    ASSERT_FALSE(game.Contains(console.x + console.w / 2, console.y + console.h / 2));
    ASSERT_NO_FATAL_FAILURE(MoveInSteps(pointer, run, console.x + console.w / 2, console.y + console.h / 2, 1));
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, LeftButton, false));
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, LeftButton, true));
    ASSERT_NO_FATAL_FAILURE(MoveInSteps(pointer, run, playerX - 100, playerY + 80));
    ASSERT_NO_FATAL_FAILURE(Press(pointer, run, LeftButton, false));

    // Ctrl+S reaches the editor through the window the last click gave the keyboard.
    pointer.Key("Control_L", true);
    pointer.Key("s", true);
    pointer.Key("s", false);
    pointer.Key("Control_L", false);
    ASSERT_TRUE(runner.WaitForOutput("[editor green] Saved Project in: Resources\\Config\\\n")) << runner.Output();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);

    JsonValue saved;
    saved.LoadFromFile(run.Config() / "Level - Yard.json");
    const JsonValue* player = FindSavedObject(saved, "Idrazel");
    ASSERT_NE(player, nullptr);
    const auto& translation = player->GetObject().at("Transform").GetObject().at("translation_").GetObject();
    // A pixel's worth either way for the rounding of the screen positions.
    EXPECT_NEAR(translation.at("x").GetDouble(), 100.0 + 90 * unitsX, unitsX + 0.01);
    EXPECT_NEAR(translation.at("y").GetDouble(), 50.0 + 40 * unitsY, unitsY + 0.01);
}

// Without KESTRIN_HEADLESS the close prompt is a real box; its "No", clicked with the pointer, ends the editor
// without saving and without printing the box in its place.
TEST(EditorRealPointer, TheClosePromptIsARealBoxWhoseNoEndsTheEditor)
{
    PointerRun run;
    ProgramRunner& runner = run.Runner();
    runner.UnsetEnvironment("KESTRIN_HEADLESS");
    JsonValue dump;
    ASSERT_TRUE(run.StartAndDump(dump)) << runner.Output() << runner.Errors();
    const auto levelWritten = std::filesystem::last_write_time(run.Config() / "Level - Yard.json");

    DisplayWindows windows(runner.DisplayName());
    FakeKeyboard pointer(runner.DisplayName());
    ASSERT_TRUE(windows.Usable() && pointer.Usable()) << "the display has no XTest extension";
    // The window manager's close button of the main window.
    ASSERT_TRUE(windows.RequestClose("Kestrin Editor"));
    std::vector<DisplayWindows::Point> buttons;
    ASSERT_TRUE(runner.WaitFor([&] {
        buttons = windows.MessageBoxButtons("Exiting Program");
        return buttons.size() == 3;
    })) << runner.Output()
        << runner.Errors();
    // Yes, No and Cancel, left to right.
    pointer.MovePointerTo(buttons[1].x, buttons[1].y);
    pointer.Click();
    const KestrinTest::ProgramResult result = runner.Wait();
    ExpectCleanExit(result, runner);
    EXPECT_EQ(runner.Output().find("Exiting Program: "), std::string::npos) << runner.Output();
    EXPECT_EQ(runner.Output().find("could not be shown"), std::string::npos) << runner.Output();
    EXPECT_EQ(runner.Output().find("Saved Project in"), std::string::npos) << runner.Output();
    EXPECT_EQ(std::filesystem::last_write_time(run.Config() / "Level - Yard.json"), levelWritten);
}
