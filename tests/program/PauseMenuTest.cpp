// The pause menu as a player meets it: in "Green Hill Zone" the game window loses the keyboard focus (the player
// switched to another program), the level stops and greys and the interface level "PauseMenu" shows its panel;
// back in the game, a click on Resume gives the picture back and the player moves again. Keys, the pointer and
// the focus go through the X server of the test's own display, as a player's would. The menu screens do not
// pause.
#include "support/FakeKeyboard.h"
#include "support/FocusThief.h"
#include "support/GameSession.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"
#include "support/Screenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

using namespace KestrinTest;

namespace {

// Generous: a level's frame on llvmpipe can take more than a second on a loaded machine.
constexpr ProgramRunner::Duration Limit = std::chrono::minutes(8);
constexpr const char* Saved = "Saved screenshot to ";

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

// F1 takes a screenshot of the frame in which it is released; the picture is read once the line saying where it
// was saved is out.
void TakeScreenshot(ProgramRunner& runner, FakeKeyboard& keyboard, Picture& picture)
{
    const std::size_t before = Count(runner.Output(), Saved);
    keyboard.Key("F1", true);
    keyboard.Key("F1", false);
    ASSERT_TRUE(runner.WaitFor([&] { return Count(runner.Output(), Saved) > before; }, Limit)) << runner.Output();
    const std::size_t at = runner.Output().rfind(Saved) + std::string(Saved).size();
    const std::string path = runner.Output().substr(at, runner.Output().find('\n', at) - at);
    ASSERT_TRUE(ReadPicture(path, picture)) << path;
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
}

int Sum(const Picture& picture, int x, int y)
{
    const unsigned char* p = picture.At(x, y);
    return p[0] + p[1] + p[2];
}

// How far the pixel is from grey: its largest channel minus its smallest.
int Colourfulness(const Picture& picture, int x, int y)
{
    const unsigned char* p = picture.At(x, y);
    return std::max({p[0], p[1], p[2]}) - std::min({p[0], p[1], p[2]});
}

} // namespace

// One run of "Green Hill Zone" through the software renderer: 60 frames before the first of three screenshots,
// then the pause, the pointer's moves to Resume and a run of 20 units, each waited for frame by frame.
TEST(PauseMenu, LosingTheFocusPausesAndResumeGivesBackThePictureAndPlay)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    AddPlayerProbe(runner);
    // The game keeps the mouse in relative mode. SDL then reads motion as raw device deltas, which the test
    // extension's absolute moves do not give; warping the pointer back to the window's centre after each move
    // instead makes a move to (centre + d) a motion by d, as a real mouse's.
    runner.SetEnvironment("SDL_MOUSE_RELATIVE_MODE_WARP", "1");
    ASSERT_TRUE(runner.Start({"-windowed", "-load=Green Hill Zone"})) << runner.Errors();
    FakeKeyboard keyboard(runner.DisplayName());
    FocusThief thief(runner.DisplayName());
    ASSERT_TRUE(keyboard.Usable() && thief.Usable()) << "the display has no XTest extension";
    // The player has landed on the start field and stands still.
    ASSERT_TRUE(runner.WaitFor([&] { return ProbeSamples(runner.Output()).size() >= 60; }, Limit)) << runner.Output();
    keyboard.PointAtTheMiddle();
    Picture before;
    ASSERT_NO_FATAL_FAILURE(TakeScreenshot(runner, keyboard, before));

    // Another program takes the focus: the game pauses and shows its pause menu.
    thief.TakeFocus();
    ASSERT_TRUE(runner.WaitForOutput("\nPauseMenu\n", Limit)) << runner.Output();
    const std::size_t pausedAt = ProbeSamples(runner.Output()).size();
    thief.GiveBack();
    Picture paused;
    ASSERT_NO_FATAL_FAILURE(TakeScreenshot(runner, keyboard, paused));
    EXPECT_EQ(ProbeSamples(runner.Output()).size(), pausedAt) << "the level's logic stands still while paused";
    // The level is darker and greyer around the menu's panel, a light surface in the middle of the window.
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{1260, 20}, std::pair{20, 700}}) {
        EXPECT_LT(Sum(paused, x, y), Sum(before, x, y) - 90) << x << ", " << y;
        EXPECT_LT(Colourfulness(paused, x, y), Colourfulness(before, x, y) / 2) << x << ", " << y;
    }
    EXPECT_GT(Sum(paused, 470, 360), 450) << "the pause menu's panel";

    // The pointer to Resume, 60 pixels above the window's centre, and a click. The game's mouse starts from the
    // window's top left corner, where two moves far up and left leave it.
    const int centreX = keyboard.ScreenWidth() / 2;
    const int centreY = keyboard.ScreenHeight() / 2;
    const auto warpedBack = [&] {
        int x = 0, y = 0;
        return keyboard.PointerPosition(x, y) && x == centreX && y == centreY;
    };
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{0, 0}, std::pair{centreX + 640, centreY + 300}}) {
        keyboard.MovePointerTo(x, y);
        ASSERT_TRUE(runner.WaitFor(warpedBack, Limit)) << "the game did not take the pointer back to its centre";
    }
    keyboard.Click();
    ASSERT_TRUE(runner.WaitFor([&] { return ProbeSamples(runner.Output()).size() > pausedAt + 10; }, Limit))
        << "the level did not go on after Resume\n"
        << runner.Output();

    // The player runs again, and the picture is as before the pause.
    const float startX = ProbeSamples(runner.Output()).back().x;
    keyboard.Key("d", true);
    ASSERT_TRUE(runner.WaitFor([&] { return ProbeSamples(runner.Output()).back().x > startX + 20.0f; }, Limit))
        << runner.Output();
    keyboard.Key("d", false);
    Picture after;
    ASSERT_NO_FATAL_FAILURE(TakeScreenshot(runner, keyboard, after));
    // The sky's colour depends on the height only, so the camera's move with the player changes none of these.
    for (const auto& [x, y] : {std::pair{20, 20}, std::pair{1260, 20}, std::pair{640, 40}}) {
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(after.At(x, y)[c], before.At(x, y)[c], 6) << x << ", " << y << " channel " << c;
    }
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
    ExpectNoErrorAfterStartUp(runner);
}

// The project's menu screens are menu levels: on "Settings" and on the scrolling "Credits", losing the focus
// pauses nothing and shows no pause menu; their logic goes on while another program has the focus.
// Two runs, one per screen, each drawing at least 90 frames through the software renderer: 30 before the
// focus goes and 60 after.
TEST(PauseMenu, TheMenuScreensGoOnWhenTheFocusIsLost)
{
    struct Case {
        const char* level;
        const char* script; // a script of the level, whose frame probe counts its logic updates
    };
    for (const Case& c : {Case{"Settings", "AdvancedButton"}, Case{"Credits", "LevelMusic"}}) {
        SCOPED_TRACE(c.level);
        ProgramRunner runner("");
        PrepareGame(runner);
        AddFrameProbe(runner, c.script, "ProbePrint(\"menu frame \" .. probeFrame)");
        ASSERT_TRUE(runner.Start({"-windowed", std::string("-load=") + c.level})) << runner.Errors();
        FocusThief thief(runner.DisplayName());
        ASSERT_TRUE(thief.Usable());
        ASSERT_TRUE(runner.WaitFor([&] { return Count(runner.Output(), "menu frame ") >= 30; }, Limit))
            << runner.Output();
        thief.TakeFocus();
        const std::size_t lost = Count(runner.Output(), "menu frame ");
        ASSERT_TRUE(runner.WaitFor([&] { return Count(runner.Output(), "menu frame ") >= lost + 60; }, Limit))
            << "the screen stood still without the focus\n"
            << runner.Output();
        thief.GiveBack();
        EXPECT_EQ(runner.Output().find("\nPauseMenu\n"), std::string::npos) << runner.Output();
        runner.Terminate();
        ExpectCleanExit(runner.Wait(), runner);
    }
}
