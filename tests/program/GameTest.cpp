// The game itself, driven by recorded input through -playback under the fixed frame time: the main menu's
// picture, its readable title and its Play button, the settings screen's picture and check boxes, the kill pit and
// the checkpoint, a death in a kill box of a level of its own, and a whole run from the menu through "Green Hill
// Zone" to the exit and the credits. The runs print what the tests look at through probes added to the copied
// game's scripts (see support/GameSession.h).
#include "Core/Keycodes.h"
#include "support/GameSession.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using namespace KestrinTest;
namespace Keycodes = KestrinEngine::Input::Keycodes;

namespace {

// Runs on llvmpipe render a frame in a good part of a second on a loaded machine, more than a second on a
// machine that builds and tests beside them: the limits are generous.
constexpr ProgramRunner::Duration LevelLimit = std::chrono::minutes(8);

// World positions in the menus: the view is 200 units high over the 720 pixels of the window, centred on 0.
constexpr float PixelsPerUnit = 3.6f;
int PixelX(float worldX)
{
    return static_cast<int>(640.0f + worldX * PixelsPerUnit);
}
int PixelY(float worldY)
{
    return static_cast<int>(360.0f - worldY * PixelsPerUnit);
}

// The relative luminance of a pixel, as contrast ratios count it.
double Luminance(const Picture& picture, int x, int y)
{
    const unsigned char* p = picture.At(x, y);
    double sum = 0.0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = p[c] / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// A rectangle of the menus in world units.
struct Area {
    const char* what;
    float x0, x1, y0, y1;
};

// The contrast ratio of the darkest and the lightest pixel of an area: the text and the surface it stands on.
double Contrast(const Picture& picture, const Area& area)
{
    double darkest = 1.0, lightest = 0.0;
    for (int y = PixelY(area.y1); y <= PixelY(area.y0); ++y) {
        for (int x = PixelX(area.x0); x <= PixelX(area.x1); ++x) {
            darkest = std::min(darkest, Luminance(picture, x, y));
            lightest = std::max(lightest, Luminance(picture, x, y));
        }
    }
    return (lightest + 0.05) / (darkest + 0.05);
}

// The menu buttons' centres (world y) and the Play button's position.
constexpr float ButtonRows[] = {20.0f, -2.0f, -24.0f, -46.0f};
const glm::vec2 PlayButton{0.0f, 20.0f};
const glm::vec2 AwayFromButtons{150.0f, 90.0f};

// "Green Hill Zone", with the D key held through a route of the player: the first pit jumped at the level's
// 105th frame, the checkpoint passed, and then `more` appended by the caller. The player has landed on the
// start field before the first key goes down, so the route does not depend on the frame at which the level
// began.
InputScript& FirstField(InputScript& input)
{
    return input.Hold(40).Hold(64, {Keycodes::D}).Hold(1, {Keycodes::D, Keycodes::Space});
}

// From the middle field's right end: a jump, the hook fired at the first target at the top of the jump and
// let go on the forward swing, fired at the second target while falling and let go low on its upswing, which
// throws the player into the wind region; the wind carries the player over the final field against the end
// wall, and the player falls through the exit.
InputScript& HookRoute(InputScript& input)
{
    const glm::vec2 first{330.0f, 60.0f};
    const glm::vec2 second{420.0f, 70.0f};
    input.Hold(170, {Keycodes::D}, first).Hold(1, {Keycodes::D, Keycodes::Space}, first);
    // Frames counted from the jump, as: (frames held before the click, target).
    const std::pair<int, glm::vec2> clicks[] = {{24, first}, {17, first}, {32, second}, {49, second}};
    for (const auto& [frames, target] : clicks)
        input.Hold(frames, {Keycodes::D}, target).Hold(1, {Keycodes::D}, target, true);
    return input.Hold(200, {Keycodes::D}, second);
}

void ExpectCleanEnd(ProgramRunner& runner)
{
    runner.Terminate();
    const ProgramResult result = runner.Wait();
    EXPECT_FALSE(result.timedOut);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
}

// The probe samples printed after the first occurrence of `line`.
std::vector<ProbeSample> SamplesAfter(const std::string& output, const std::string& line)
{
    const std::size_t at = output.find(line);
    return at == std::string::npos ? std::vector<ProbeSample>{} : ProbeSamples(output.substr(at));
}

bool Near(int a, int b, int tolerance)
{
    return std::abs(a - b) <= tolerance;
}

// The game started with `arguments` and playing back `input`, and the picture of its frame `frame` (1280 x 720),
// after which it quits by itself. `prepare` may change the copied game first.
void ScreenshotOfFrame(int frame, const std::vector<std::string>& arguments, const InputScript& input, Picture& picture,
                       const std::function<void(const ProgramRunner&)>& prepare = {})
{
    ProgramRunner runner("");
    PrepareGame(runner);
    if (prepare)
        prepare(runner);
    input.Write(runner.WorkingFolder() / "screenshot.input");
    runner.SetEnvironment("KESTRIN_SCREENSHOT_AFTER_FRAMES", std::to_string(frame));
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", std::to_string(frame));
    std::vector<std::string> all = {"-windowed", "-playback", "screenshot.input"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const ProgramResult result = runner.Run(all, LevelLimit);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    ASSERT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
    ASSERT_TRUE(ReadScreenshot(runner, picture)) << runner.Output();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
}

// The picture of the 30th frame, the mouse kept away from the buttons.
void ScreenshotAfterThirtyFrames(const std::vector<std::string>& arguments, Picture& picture)
{
    ScreenshotOfFrame(30, arguments, InputScript().Hold(600, {}, AwayFromButtons), picture);
}

} // namespace

// Draws 96 frames of the main menu through the software renderer before the click lets go of Play, then
// loads "Green Hill Zone".
TEST(Game, PlayOnTheMainMenuLoadsGreenHillZone)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    // Away from the buttons for a second, then the left button held on "Play" and let go.
    InputScript()
        .Hold(64, {}, AwayFromButtons)
        .Hold(32, {}, PlayButton, true)
        .Hold(38400, {}, PlayButton)
        .Write(runner.WorkingFolder() / "play.input");
    ASSERT_TRUE(runner.Start({"-windowed", "-playback", "play.input"}));
    EXPECT_TRUE(runner.WaitForOutput("Main Menu\n")) << runner.Output() << runner.Errors();
    EXPECT_TRUE(runner.WaitForOutput("Green Hill Zone\n", LevelLimit)) << runner.Output() << runner.Errors();
    ExpectCleanEnd(runner);
    ExpectNoErrorAfterStartUp(runner);
}

TEST(Game, TheFirstFrameShowsTheMainMenuWithEverythingLoaded)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    // The mouse away from the buttons: a button under it asks for its highlight texture in the first frame.
    InputScript().Hold(600, {}, AwayFromButtons).Write(runner.WorkingFolder() / "idle.input");
    runner.SetEnvironment("KESTRIN_QUIT_WHEN_LOADED", "1");
    const ProgramResult result = runner.Run({"-windowed", "-playback", "idle.input"}, LevelLimit);
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
    EXPECT_NE(runner.Output().find("Main Menu\nFully loaded frame: 1\n"), std::string::npos) << runner.Output();
}

TEST(Game, TheMainMenuShowsItsTitleAndFourButtons)
{
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(ScreenshotAfterThirtyFrames({}, picture));

    // The background left of the buttons is the reference; the gaps between the buttons show it too.
    const unsigned char* background = picture.At(PixelX(-45.0f), PixelY(0.0f));
    const auto isBackground = [&](int x, int y) {
        const unsigned char* p = picture.At(x, y);
        return Near(p[0], background[0], 6) && Near(p[1], background[1], 6) && Near(p[2], background[2], 6);
    };
    for (float row : ButtonRows) {
        SCOPED_TRACE(row);
        // Inside the button, clear of its label, the button's face; at its two ends its dark frame.
        for (float x : {-26.0f, 26.0f})
            EXPECT_FALSE(isBackground(PixelX(x), PixelY(row))) << x;
        EXPECT_LT(picture.Brightest(PixelX(-28.5f), PixelY(row)), 150);
        EXPECT_LT(picture.Brightest(PixelX(28.5f), PixelY(row)), 150);
        // Beside the button and in the gap below it, the background.
        EXPECT_TRUE(isBackground(PixelX(-40.0f), PixelY(row)));
        EXPECT_TRUE(isBackground(PixelX(40.0f), PixelY(row)));
        EXPECT_TRUE(isBackground(PixelX(0.0f), PixelY(row - 11.0f)));
    }
    // The title's golden letters across its row, and none in the empty band above it.
    int titlePixels = 0;
    int bandPixels = 0;
    const auto golden = [&](int x, int y) {
        const unsigned char* p = picture.At(x, y);
        return p[0] > 150 && p[2] + 40 < p[0];
    };
    for (int x = PixelX(-45.0f); x < PixelX(45.0f); ++x) {
        titlePixels += golden(x, PixelY(60.0f)) ? 1 : 0;
        bandPixels += golden(x, PixelY(82.0f)) ? 1 : 0;
    }
    EXPECT_GT(titlePixels, 30);
    EXPECT_EQ(bandPixels, 0);
}

// The title can be read: its golden letters stand on a dark plate at a contrast of at least 4.5 to 1.
TEST(Game, TheMainMenuTitleCanBeRead)
{
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(ScreenshotAfterThirtyFrames({}, picture));
    // The title's letters reach from about -47 to 47 and from 49 to 74; the area is inside the plate.
    EXPECT_GE(Contrast(picture, {"the title", -52.0f, 52.0f, 46.0f, 76.0f}), 4.5);
}

TEST(Game, TheSettingsScreenShowsItsLabelledRowsOnItsPanel)
{
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(ScreenshotAfterThirtyFrames({"-load=Settings"}, picture));

    // The panel, below the Back button, is the reference: a light surface that no glyph covers.
    const unsigned char* panel = picture.At(PixelX(0.0f), PixelY(-60.0f));
    ASSERT_GT(panel[0] + panel[1] + panel[2], 450);
    const auto isPanel = [&](int x, int y) {
        const unsigned char* p = picture.At(x, y);
        return Near(p[0], panel[0], 8) && Near(p[1], panel[1], 8) && Near(p[2], panel[2], 8);
    };
    const auto darkInRow = [&](float worldY) {
        int dark = 0;
        for (int x = PixelX(-45.0f); x < PixelX(45.0f); ++x) {
            const unsigned char* p = picture.At(x, PixelY(worldY));
            dark += p[0] + p[1] + p[2] < 300 ? 1 : 0;
        }
        return dark;
    };
    int covered = 0;
    for (float y = -40.0f; y >= -90.0f; y -= 2.0f)
        for (float x = -40.0f; x <= 40.0f; x += 2.0f)
            covered += isPanel(PixelX(x), PixelY(y)) ? 0 : 1;
    EXPECT_EQ(covered, 0) << "text drawn far larger than its row covers the panel";
    // The labels ("Bloom Quality", "Bloom Enabled", "Particle Quality", "Fullscreen") in dark letters on their
    // rows, and the gaps between the rows clear of them.
    for (float row : {62.0f, 38.0f, 26.0f, 4.0f})
        EXPECT_GT(darkInRow(row), 20) << row;
    for (float gap : {56.0f, 44.0f, 32.0f})
        EXPECT_EQ(darkInRow(gap), 0) << gap;
}

// The launcher over the middle field fires to the left every two seconds, and its shots are drawn: the one
// waiting at the muzzle and the one in flight show their orange ball, not only the kill box's red outline.
// Plays 224 frames of "Green Hill Zone" (3.5 s at 1/64 s) through the software renderer before its screenshot.
TEST(Game, TheLaunchersShotsAreDrawn)
{
    // The camera watches the launcher instead of the player; 3.5 s into the level the second shot has flown for
    // a second, and the third waits at the muzzle.
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(ScreenshotOfFrame(224, {"-load=Green Hill Zone"}, InputScript().Hold(600), picture,
                                              [](const ProgramRunner& runner) {
                                                  AddFrameProbe(runner, "PlayerController",
                                                                "Kestrin:GetCamera().CameraController:SetTarget("
                                                                "Space:FindChild(\"Launcher\"))");
                                              }));
    // The view is centred on the launcher at (260, 40).
    const auto atX = [](float x) { return PixelX(x - 260.0f); };
    const auto atY = [](float y) { return PixelY(y - 40.0f); };
    const auto orangeIn = [&](float x0, float x1, float y0, float y1) {
        int count = 0;
        for (int y = atY(y1); y <= atY(y0); ++y) {
            for (int x = atX(x0); x <= atX(x1); ++x) {
                const unsigned char* p = picture.At(x, y);
                count += p[0] > 190 && p[1] > 60 && p[1] < 170 && p[2] < 90 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(orangeIn(247.0f, 253.0f, 37.0f, 43.0f), 60) << "the shot at the muzzle, 10 units left of the launcher";
    EXPECT_GT(orangeIn(140.0f, 240.0f, 37.0f, 43.0f), 60) << "the shot in flight";
}

// The settings screen can be read: every text is dark on its light surface with a contrast of at least 4.5 to
// 1 (the labels on the panel, the words on the buttons), "Bloom Enabled" ends clear of its check box, and a box
// that is ticked shows its tick while one that is not stays empty. At start it shows what is drawn: bloom on
// (ticked) at high quality, particles at high quality, a window (not full screen).
// Draws 60 frames of the settings screen, bloom on at high quality, through the software renderer.
TEST(Game, TheSettingsScreenIsReadableAndShowsWhatIsInEffect)
{
    // No click: the mouse away from the buttons; the picture of the 60th frame.
    Picture picture;
    ASSERT_NO_FATAL_FAILURE(
        ScreenshotOfFrame(60, {"-load=Settings"}, InputScript().Hold(600, {}, AwayFromButtons), picture));

    const auto contrast = [&](const Area& area) { return Contrast(picture, area); };
    // Areas inside each surface, clear of the buttons' and boxes' frames.
    const Area texts[] = {
        {"Bloom Quality", -30.0f, 30.0f, 59.0f, 65.0f}, {"Particle Quality", -30.0f, 30.0f, 25.0f, 31.0f},
        {"Bloom Enabled", -45.0f, 12.0f, 35.0f, 41.0f}, {"Fullscreen", -45.0f, 12.0f, 1.0f, 7.0f},
        {"Low (bloom)", -30.5f, -13.5f, 46.5f, 53.5f},  {"Med (bloom)", -8.5f, 8.5f, 46.5f, 53.5f},
        {"High (bloom)", 13.5f, 30.5f, 46.5f, 53.5f},   {"Low (particles)", -30.5f, -13.5f, 12.5f, 19.5f},
        {"Med (particles)", -8.5f, 8.5f, 12.5f, 19.5f}, {"High (particles)", 13.5f, 30.5f, 12.5f, 19.5f},
        {"Back", -13.5f, 13.5f, -23.5f, -16.5f},        {"the tick of Bloom Enabled", 18.5f, 25.5f, 34.5f, 41.5f},
    };
    for (const Area& area : texts)
        EXPECT_GE(contrast(area), 4.5) << area.what;
    // The box of "Fullscreen" is not ticked (a windowed run): nothing in it but its face.
    EXPECT_LT(contrast({"the empty box of Fullscreen", 18.5f, 25.5f, 0.5f, 7.5f}), 1.5);
    // The live quality of each row, "High", shows the active face; "Low" and "Med" the idle one. A button's
    // face is the colour most of its inside has (its word covers less).
    const auto face = [&](float centreX, float centreY) {
        std::map<std::array<int, 3>, int> counts;
        for (int y = PixelY(centreY + 3.5f); y < PixelY(centreY - 3.5f); ++y) {
            for (int x = PixelX(centreX - 8.0f); x < PixelX(centreX + 8.0f); ++x) {
                const unsigned char* p = picture.At(x, y);
                ++counts[{p[0], p[1], p[2]}];
            }
        }
        return std::max_element(counts.begin(), counts.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    };
    const auto distance = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    for (float row : {50.0f, 16.0f}) {
        SCOPED_TRACE(row);
        const auto low = face(-22.0f, row), med = face(0.0f, row), high = face(22.0f, row);
        EXPECT_LE(distance(low, med), 6) << "two idle faces";
        EXPECT_GT(distance(high, low), 30) << "the active face differs from the idle one";
    }
    // Between the end of "Bloom Enabled" and its box, a gap of bare panel.
    EXPECT_LT(contrast({"the gap before the box", 13.0f, 16.5f, 35.0f, 41.0f}), 1.2);
}

TEST(Game, ClickingTheBloomCheckBoxOnTheSettingsScreenSwitchesBloom)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    // The screen's Back button runs the AdvancedButton script: its probe reports the live setting.
    AddFrameProbe(runner, "AdvancedButton",
                  "local on = Kestrin:GetSettingValue(\"BloomEnabled\")\n"
                  "    if on ~= probeBloom then\n"
                  "        probeBloom = on\n"
                  "        ProbePrint(\"probe BloomEnabled \" .. tostring(on) .. \" at \" .. probeFrame)\n"
                  "    end");
    // The "Bloom Enabled" check box stands right of its label, 22 units below the screen's origin (0, 60).
    const glm::vec2 bloomBox{22.0f, 38.0f};
    InputScript()
        .Hold(30, {}, AwayFromButtons)
        .Hold(2, {}, bloomBox, true)
        .Hold(30, {}, bloomBox)
        .Hold(2, {}, bloomBox, true)
        .Hold(38400, {}, AwayFromButtons)
        .Write(runner.WorkingFolder() / "settings.input");
    ASSERT_TRUE(runner.Start({"-windowed", "-load=Settings", "-playback", "settings.input"}));
    // Bloom starts on, as the picture is drawn; the first click switches it off, the second on again.
    ASSERT_TRUE(runner.WaitForOutput("probe BloomEnabled true at 1\n", LevelLimit)) << runner.Output();
    ASSERT_TRUE(runner.WaitForOutput("probe BloomEnabled false", LevelLimit)) << runner.Output();
    ASSERT_TRUE(runner.WaitFor(
        [&] {
            const std::size_t off = runner.Output().find("probe BloomEnabled false");
            return runner.Output().find("probe BloomEnabled true", off) != std::string::npos;
        },
        LevelLimit))
        << runner.Output();
    ExpectCleanEnd(runner);
    ExpectNoErrorAfterStartUp(runner);
}

// Plays some 350 frames of "Green Hill Zone" through the software renderer: the 295 frames of the route to the
// second pit, the fall, and 40 frames after the respawn.
TEST(Game, FallingIntoTheKillPitRespawnsThePlayerAtTheCheckpoint)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    AddPlayerProbe(runner);
    // Over the first pit, past the checkpoint, and off the middle field's end into the second pit.
    InputScript input;
    FirstField(input).Hold(190, {Keycodes::D}).Hold(38400);
    input.Write(runner.WorkingFolder() / "pit.input");
    ASSERT_TRUE(runner.Start({"-windowed", "-load=Green Hill Zone", "-playback", "pit.input"}));
    ASSERT_TRUE(runner.WaitForOutput("Checkpoint reached: Checkpoint\n", LevelLimit)) << runner.Output();
    ASSERT_TRUE(runner.WaitForOutput("Idrazel respawned\n", LevelLimit)) << runner.Output();
    // Back on the checkpoint's flag (200, -10): placed 10 units above it, then standing on the middle field.
    ASSERT_TRUE(
        runner.WaitFor([&] { return SamplesAfter(runner.Output(), "Idrazel respawned\n").size() >= 40; }, LevelLimit))
        << runner.Output();
    ExpectCleanEnd(runner);
    const std::vector<ProbeSample> after = SamplesAfter(runner.Output(), "Idrazel respawned\n");
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(after.front().x, 200.0f, 2.0f);
    EXPECT_NEAR(after.front().y, 0.0f, 2.0f);
    EXPECT_NEAR(after.back().x, 200.0f, 2.0f) << "no key is held after the fall";
    EXPECT_FLOAT_EQ(after.back().y, -14.0f);
    // The player went down into the pit before coming back.
    const std::vector<ProbeSample> before =
        ProbeSamples(runner.Output().substr(0, runner.Output().find("Idrazel respawned")));
    ASSERT_FALSE(before.empty());
    EXPECT_LT(before.back().y, -40.0f);
    EXPECT_GT(before.back().x, 280.0f);
}

// A newcomer runs left from the start of "Green Hill Zone", off the first ground's left end, where there is no
// kill box below: the fall below the level kills, and the player comes back at the start checkpoint.
// Plays some 250 frames of the level through the software renderer: the 190 frames of the landing and the run
// left, the fall, and 40 frames after the respawn.
TEST(Game, FallingOffTheLeftOfTheLevelRespawnsThePlayerAtTheStart)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    AddPlayerProbe(runner);
    InputScript().Hold(40).Hold(150, {Keycodes::A}).Hold(38400).Write(runner.WorkingFolder() / "left.input");
    ASSERT_TRUE(runner.Start({"-windowed", "-load=Green Hill Zone", "-playback", "left.input"}));
    ASSERT_TRUE(runner.WaitForOutput("Idrazel respawned\n", LevelLimit)) << runner.Output();
    ASSERT_TRUE(
        runner.WaitFor([&] { return SamplesAfter(runner.Output(), "Idrazel respawned\n").size() >= 40; }, LevelLimit))
        << runner.Output();
    ExpectCleanEnd(runner);
    // Before: off the ground's left end (x -120, the player 8 wide) and below everything of the level (the
    // kill pits' floor at y -80).
    const std::vector<ProbeSample> before =
        ProbeSamples(runner.Output().substr(0, runner.Output().find("Idrazel respawned")));
    ASSERT_FALSE(before.empty());
    EXPECT_LT(before.back().x, -124.0f);
    EXPECT_LT(before.back().y, -80.0f);
    EXPECT_GT(before.back().y, -120.0f) << "the fall ends soon after the player leaves the level";
    // After: back where the level started, (-60, 0), then standing on the first ground.
    const std::vector<ProbeSample> after = SamplesAfter(runner.Output(), "Idrazel respawned\n");
    ASSERT_FALSE(after.empty());
    EXPECT_NEAR(after.front().x, -60.0f, 2.0f);
    EXPECT_NEAR(after.front().y, 0.0f, 2.0f);
    EXPECT_FLOAT_EQ(after.back().y, -14.0f);
    EXPECT_EQ(runner.Output().find("Checkpoint reached"), std::string::npos);
}

// A death reaches the player's script as a KillBox of its own class: in a level of only the player over a kill
// box, the player falls into it, the script tells the hazard by the object's KillBox and brings the player back
// to where the level started, and nothing of an unbound type is handed to the script on the way.
TEST(Game, ADeathInAKillBoxRespawnsThePlayerWithoutAnUnboundHandle)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    std::ofstream(runner.WorkingFolder() / "Resources/Config/Level - Pit.json") << R"({ "~~Space": "Pit",
        "Idrazel1": { "~~Name": "Idrazel",
            "Transform": { "rotation_": 0.0, "scale_": { "x": 8.0, "y": 12.0 },
                           "translation_": { "x": 0.0, "y": 0.0, "z": 10.0 } },
            "Sprite": { "framesY": 1.0, "framesX": 1.0, "mirrorX": false, "shaderFile_": "minimal",
                        "textureFileName_": "GHZ_Player.png", "color": { "x": 1.0, "y": 1.0, "z": 1.0, "w": 1.0 } },
            "SoundEmitter": {}, "RigidBody": { "static_": false, "hasGravity_": true },
            "BoxColliderComp": { "material_type": 1.0, "GrappleCenters": false, "Grapplable": false, "Ghost": false,
                                 "collider_scale_": { "x": 1.0, "y": 1.0 },
                                 "offset_from_obj": { "x": 0.0, "y": 0.0, "z": 0.0 } },
            "GrappleComponent": { "MaxRopeLength": 140.0 }, "LuaComponent": {},
            "~~Lua Components": { "PlayerController": {} } },
        "KillPit10": { "~~Name": "KillPit",
            "Transform": { "rotation_": 0.0, "scale_": { "x": 80.0, "y": 20.0 },
                           "translation_": { "x": 0.0, "y": -30.0, "z": 10.0 } },
            "BoxColliderComp": { "material_type": 1.0, "GrappleCenters": false, "Grapplable": false, "Ghost": true,
                                 "collider_scale_": { "x": 1.0, "y": 1.0 },
                                 "offset_from_obj": { "x": 0.0, "y": 0.0, "z": 0.0 } },
            "KillBox": {} } })";
    InputScript().Hold(38400).Write(runner.WorkingFolder() / "idle.input");
    ASSERT_TRUE(runner.Start({"-windowed", "-load=Pit", "-playback", "idle.input"}));
    ASSERT_TRUE(runner.WaitForOutput("Idrazel respawned\n", LevelLimit)) << runner.Output() << runner.Errors();
    ExpectCleanEnd(runner);
    EXPECT_EQ(runner.Errors().find("Unregistered type pushed to Lua"), std::string::npos) << runner.Errors();
    ExpectNoErrorAfterStartUp(runner);
}

// The main camera follows the player: over a recorded run from the start of "Green Hill Zone" over the pits,
// the hook targets and the wind to the exit, the player is inside the view in every frame.
// Plays the whole route frame by frame through the software renderer: about 600 frames at 1/64 s.
TEST(Game, TheCameraKeepsThePlayerInViewFromTheStartToTheExit)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    AddFrameProbe(runner, "PlayerController",
                  "local p = Owner.Transform.Translation\n"
                  "    local camera = Kestrin:GetCamera()\n"
                  "    local c = camera.Transform.Translation\n"
                  "    ProbePrint(string.format(\"view %d %.3f %.3f %.3f %.3f %s\", probeFrame, p.X, p.Y, c.X, c.Y,\n"
                  "        camera.CameraController:GetCameraTargetName()))");
    InputScript input;
    HookRoute(FirstField(input)).Hold(38400);
    input.Write(runner.WorkingFolder() / "run.input");
    ASSERT_TRUE(runner.Start({"-windowed", "-load=Green Hill Zone", "-playback", "run.input"}));
    ASSERT_TRUE(runner.WaitForOutput("Level complete: loading Credits\n", LevelLimit)) << runner.Output();
    ExpectCleanEnd(runner);

    struct View {
        int frame;
        float px, py, cx, cy;
        std::string target;
    };
    std::vector<View> views;
    std::istringstream lines(runner.Output().substr(0, runner.Output().find("Level complete")));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string word;
        View view;
        if (fields >> word >> view.frame >> view.px >> view.py >> view.cx >> view.cy >> view.target && word == "view")
            views.push_back(view);
    }
    ASSERT_GT(views.size(), 500u) << runner.Output();
    // The view is 200 units high and 16/9 as wide; the player, 8 by 12 units, stands wholly inside it.
    const float halfWidth = 100.0f * 1280.0f / 720.0f - 4.0f;
    const float halfHeight = 100.0f - 6.0f;
    float furthest = views.front().px;
    for (const View& view : views) {
        SCOPED_TRACE(view.frame);
        EXPECT_EQ(view.target, "Idrazel");
        EXPECT_LE(std::abs(view.px - view.cx), halfWidth) << view.px << " in a view around " << view.cx;
        EXPECT_LE(std::abs(view.py - view.cy), halfHeight) << view.py << " in a view around " << view.cy;
        furthest = std::max(furthest, view.px);
    }
    EXPECT_GT(furthest, 600.0f) << "the run reaches the exit's field";
}

// Plays the menu, the whole route of "Green Hill Zone" and the start of the credits frame by frame through the
// software renderer: about 760 frames at 1/64 s and three level loads.
TEST(Game, ARecordedRunFromTheMenuReachesTheExitAndTheCredits)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    AddPlayerProbe(runner);
    // The credits level plays its music through the LevelMusic script: its probe reports the spawned lines.
    AddFrameProbe(runner, "LevelMusic",
                  "if not probeCredits and Space:FindChild(\"Design and Programming\") ~= nil then\n"
                  "        probeCredits = true\n"
                  "        ProbePrint(\"probe credits line in \" .. Space.Name)\n"
                  "    end");
    // The hook's impact effects: whether one stands in the level, each time that changes.
    AddFrameProbe(runner, "PlayerController",
                  "local impact = Space:FindChild(\"GrappleImpact_Dirt\") ~= nil\n"
                  "    if impact ~= (probeImpact or false) then\n"
                  "        probeImpact = impact\n"
                  "        ProbePrint(\"probe impact \" .. tostring(impact) .. \" at \" .. probeFrame)\n"
                  "    end");
    // Play clicked on the menu; the level loads and the player lands while no key is held.
    InputScript input;
    input.Hold(64, {}, AwayFromButtons).Hold(32, {}, PlayButton, true).Hold(60, {}, PlayButton);
    HookRoute(FirstField(input)).Hold(38400);
    input.Write(runner.WorkingFolder() / "run.input");
    ASSERT_TRUE(runner.Start({"-windowed", "-playback", "run.input"}));
    const char* const milestones[] = {"Main Menu\n",
                                      "Green Hill Zone\n",
                                      "Checkpoint reached: Checkpoint\n",
                                      "Level complete: loading Credits\n",
                                      "\nCredits\n",
                                      "probe credits line in Credits\n"};
    for (const char* line : milestones)
        ASSERT_TRUE(runner.WaitForOutput(line, LevelLimit)) << line << runner.Output() << runner.Errors();
    ExpectCleanEnd(runner);
    EXPECT_EQ(runner.Output().find("Idrazel respawned"), std::string::npos) << "the route never falls";
    // The hook carried the player: between the middle field's end (280) and the final field (520) there is no
    // ground, and the player crossed it without falling below the pit's edge.
    const std::vector<ProbeSample> samples = ProbeSamples(runner.Output());
    bool crossed = false;
    for (const ProbeSample& sample : samples) {
        if (sample.x > 290.0f && sample.x < 510.0f) {
            crossed = true;
            EXPECT_GT(sample.y, -50.0f) << "frame " << sample.frame;
        }
    }
    EXPECT_TRUE(crossed);
    // Each hook hit a target and left a dust burst, which removed itself once its particles had faded
    // (0.75 s, 48 frames), long before the level ended.
    std::istringstream lines(runner.Output());
    std::vector<std::pair<bool, int>> impacts;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string probe, word, present, at;
        int frame = 0;
        if (fields >> probe >> word >> present >> at >> frame && probe == "probe" && word == "impact")
            impacts.emplace_back(present == "true", frame);
    }
    ASSERT_EQ(impacts.size(), 4u) << runner.Output();
    for (std::size_t i = 0; i < impacts.size(); i += 2) {
        EXPECT_TRUE(impacts[i].first);
        EXPECT_FALSE(impacts[i + 1].first);
        EXPECT_NEAR(impacts[i + 1].second - impacts[i].second, 48, 2);
    }
    ExpectNoErrorAfterStartUp(runner);
}

// Leaving full screen gives the engine the window's own size again: a game started full screen on the 1920 x
// 1080 display switches to a window from a script, and the engine's window size becomes the window's, 1280 x 720.
// Draws 40 frames of the main menu through the software renderer, the first ten full screen at 1920 x 1080.
TEST(Game, LeavingFullScreenGivesTheEngineTheWindowsSize)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    AddFrameProbe(runner, "LevelMusic",
                  "if probeFrame == 10 or probeFrame == 40 then\n"
                  "        ProbePrint(string.format(\"probe size %d %d %s at %d\", Kestrin.WindowWidth,\n"
                  "            Kestrin.WindowHeight, tostring(Kestrin:GetSettingValue(\"Fullscreen\")), probeFrame))\n"
                  "    end\n"
                  "    if probeFrame == 10 then Kestrin:SetSettingValue(\"Fullscreen\", false) end");
    InputScript().Hold(38400, {}, AwayFromButtons).Write(runner.WorkingFolder() / "idle.input");
    ASSERT_TRUE(runner.Start({"-playback", "idle.input"}));
    ASSERT_TRUE(runner.WaitForOutput(" at 40\n", LevelLimit)) << runner.Output();
    ExpectCleanEnd(runner);
    EXPECT_NE(runner.Output().find("probe size 1920 1080 true at 10\n"), std::string::npos) << runner.Output();
    EXPECT_NE(runner.Output().find("probe size 1280 720 false at 40\n"), std::string::npos) << runner.Output();
}

// Random input clicks where its own pointer is from the first frame: a seeded run leaves the main menu through
// one of its buttons into "Credits" (the seed's first click on a button falls on "Credits"), where a pointer
// stuck at the origin would only ever reach "Settings", whose button covers the origin.
// The menu is drawn through the software renderer until the seed's first click on a button, then the credits
// level loads.
TEST(Game, ASeededRandomRunLeavesTheMainMenu)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    runner.SetEnvironment("KESTRIN_RANDOM_SEED", "585");
    ASSERT_TRUE(runner.Start({"-windowed", "-random"}));
    ASSERT_TRUE(runner.WaitForOutput("Main Menu\n", LevelLimit)) << runner.Output();
    ASSERT_TRUE(runner.WaitForOutput("\nCredits\n", LevelLimit)) << runner.Output();
    EXPECT_EQ(runner.Output().find("\nSettings\n"), std::string::npos) << runner.Output();
    ExpectCleanEnd(runner);
}
