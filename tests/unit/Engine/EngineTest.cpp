// The engine built in this process under the test's display: its window and context, the window modes,
// the timed frame steps, the window events the frame loop handles itself, the two cameras and the game's names
// that the engine acts on.
#include "Engine.h"
#include "Core/Transform.h"
#include "Game/IdrazelContent.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/CameraController.h"
#include "Graphics/ParticleBuffers.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/StandInEditor.h"

#include <GL/glew.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace KestrinEngine;

namespace {

EngineOptions Windowed()
{
    EngineOptions options;
    options.windowed = true;
    return options;
}

void PushKeyRelease(SDL_Scancode scancode)
{
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.scancode = scancode;
    event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
    SDL_PushEvent(&event);
}

void PushWindowEvent(Uint8 id)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = id;
    SDL_PushEvent(&event);
}

// Runs in the test project, which holds the engine's start-up files. Keeps SDL's video subsystem, and so
// the display connection and its GL driver, for the whole test process: engines come and go, and the driver
// is not unloaded and reloaded between them.
class EngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }

    KestrinTest::ScopedWorkingDirectory workingDirectory_{KESTRIN_TEST_DATA_DIR "/Project"};
};

} // namespace

TEST_F(EngineTest, WindowedStartOpensTheGameWindowWithItsContext)
{
    EngineOptions options = Windowed();
    Engine engine(&options);
    ASSERT_TRUE(engine.StartedUp());
    SDL_Window* window = engine.Window();
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Idrazel");
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_EQ(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_RESIZABLE, 0u);
    EXPECT_FALSE(engine.Fullscreen());
    EXPECT_EQ(engine.WindowWidth(), 1280);
    EXPECT_EQ(engine.WindowHeight(), 720);
    EXPECT_FLOAT_EQ(engine.AspectRatio(), 16.0f / 9.0f);

    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    EXPECT_GE(major * 10 + minor, 41);
    int depthBits = 0;
    int doubleBuffered = 0;
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits);
    SDL_GL_GetAttribute(SDL_GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_GE(depthBits, 24);
    EXPECT_EQ(doubleBuffered, 1);
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 1280);
    EXPECT_EQ(viewport[3], 720);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
}

TEST_F(EngineTest, GameModeWithoutWindowedGoesFullScreenDesktop)
{
    EngineOptions options;
    Engine engine(&options);
    ASSERT_TRUE(engine.StartedUp());
    EXPECT_TRUE(engine.Fullscreen());
    EXPECT_EQ(SDL_GetWindowFlags(engine.Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

TEST_F(EngineTest, EveryStepIsTimedInEveryFrame)
{
    EngineOptions options = Windowed();
    Engine engine(&options);
    ASSERT_TRUE(engine.StartedUp());
    engine.RunFrame();
    engine.RunFrame();
    const auto& times = engine.PreviousFrameProfile().stepTimes;
    for (const char* step : {"Input", "SDL", "Logic Update", "Physics", "Audio Update", "Destruction", "Switching",
                             "Draw", "Loading Resources", "Swap Buffers"}) {
        ASSERT_EQ(times.count(step), 1u) << step;
        EXPECT_GE(times.at(step), 0.0f) << step;
    }
    EXPECT_EQ(times.size(), 10u);
    EXPECT_GE(engine.DeltaTime(), 0.0);
    EXPECT_LE(engine.DeltaTime(), static_cast<double>(FrameProfile::MaxFrameDuration));
}

TEST_F(EngineTest, WindowEventsHandledByTheLoop)
{
    EngineOptions options = Windowed();
    Engine engine(&options);
    ASSERT_TRUE(engine.StartedUp());

    // F2 toggles the frame-rate display on release.
    PushKeyRelease(SDL_SCANCODE_F2);
    engine.RunFrame();
    EXPECT_EQ(engine.ShowProfiler(), 1);
    PushKeyRelease(SDL_SCANCODE_F2);
    engine.RunFrame();
    EXPECT_EQ(engine.ShowProfiler(), 0);

    // A size change takes the window's new size: the height and the aspect ratio follow it.
    SDL_SetWindowSize(engine.Window(), 1000, 500);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    engine.RunFrame();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(engine.Window(), &width, &height);
    EXPECT_EQ(engine.WindowHeight(), height);
    EXPECT_FLOAT_EQ(engine.AspectRatio(), static_cast<float>(width) / static_cast<float>(height));

    // Files and texts dropped on the game window mean nothing to the game; their names, which SDL hands over,
    // are freed (the sanitizer build's leak check sees one left behind).
    for (Uint32 type : {SDL_DROPFILE, SDL_DROPTEXT}) {
        SDL_Event drop{};
        drop.type = type;
        // Allocated outside SDL (its allocator is the C library's), so that the leak check, which ignores
        // what SDL itself allocates, sees it.
        drop.drop.file = strdup("/tmp/dropped.png");
        SDL_PushEvent(&drop);
    }
    engine.RunFrame();

    // Closing the window in game mode ends the run after this frame.
    EXPECT_FALSE(engine.QuitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine.RunFrame();
    EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(EngineTest, EditorModeKeepsTheWindowAndLetsTheEditorDecideAboutClosing)
{
    EngineOptions options;
    KestrinTest::UseStandInEditor(options);
    Engine engine(&options);
    ASSERT_TRUE(engine.StartedUp());
    ASSERT_NE(engine.GetEditor(), nullptr);
    EXPECT_FALSE(engine.Fullscreen());
    EXPECT_FALSE(engine.GameRunning());
    EXPECT_EQ(SDL_GetWindowFlags(engine.Window()) & SDL_WINDOW_FULLSCREEN, 0u);

    // The editor ends the run on the close request; the events queued behind it stay for a later frame.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    PushKeyRelease(SDL_SCANCODE_F2);
    engine.RunFrame();
    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_EQ(engine.ShowProfiler(), 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

TEST_F(EngineTest, TheTwoCamerasFollowTheirSpacesAndTheWindow)
{
    EngineOptions options = Windowed();
    Engine engine(&options);
    ASSERT_TRUE(engine.StartedUp());
    CameraComponent* main = engine.GetCameraComponent();
    CameraComponent* ui = engine.GetUICameraComponent();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(main->GetOwner(), engine.GetCamera());
    EXPECT_EQ(ui->GetOwner(), engine.GetUICamera());
    EXPECT_FLOAT_EQ(engine.GetCamera()->GetComponent<Transform>()->GetTranslation().z, 15.0f);
    EXPECT_FLOAT_EQ(engine.GetUICamera()->GetComponent<Transform>()->GetTranslation().z, 15.0f);

    // The level's camera: bloom, a view 200 units high; the interface's: one unit per window pixel.
    EXPECT_TRUE(main->GetUseBloom());
    EXPECT_FLOAT_EQ(main->Exposure, 1.5f);
    EXPECT_FLOAT_EQ(main->viewportSize_.y, 100.0f);
    EXPECT_FLOAT_EQ(main->viewportSize_.x, 100.0f * 16.0f / 9.0f);
    EXPECT_FALSE(ui->GetUseBloom());
    EXPECT_EQ(ui->viewportSize_, glm::vec2(640.0f, 360.0f));
    EXPECT_EQ(main->GetScreenSize(), glm::vec2(1280.0f, 720.0f));
    EXPECT_EQ(ui->GetScreenSize(), glm::vec2(1280.0f, 720.0f));
    EXPECT_NE(ParticleBuffers::MatrixBuffer(), 0u);
    EXPECT_NE(ParticleBuffers::LifeBuffer(), ParticleBuffers::MatrixBuffer());

    // Each controller searches its own space; level requests forget the targets they followed.
    auto* controller = engine.GetCamera()->GetComponent<CameraController>();
    auto* uiController = engine.GetUICamera()->GetComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(uiController, nullptr);
    EXPECT_EQ(controller->GetSearchSpace(), engine.GetSpace());
    EXPECT_EQ(uiController->GetSearchSpace(), engine.GetUISpace());
    GameObject* player = engine.CreateObject("Idrazel");
    controller->SetTarget(player);
    uiController->SetTarget(player);
    engine.RequestLevel("Main Menu");
    engine.LoadUILevel("Main Menu");
    EXPECT_EQ(controller->GetCameraTarget(), nullptr);
    EXPECT_EQ(uiController->GetCameraTarget(), nullptr);

    // Pausing darkens and greys the level's picture; unpausing gives back the picture from before the pause.
    engine.SetSaturation(0.9f);
    engine.SetPaused(true);
    EXPECT_FLOAT_EQ(engine.GetSaturation(), 0.4f);
    EXPECT_FLOAT_EQ(main->Exposure, 0.6f);
    engine.SetPaused(false);
    EXPECT_FLOAT_EQ(engine.GetSaturation(), 0.9f);
    EXPECT_FLOAT_EQ(main->Exposure, 1.5f);
    engine.SetSaturation(0.7f);
    EXPECT_FLOAT_EQ(main->Saturation, 0.7f);

    // A new window size: the level's view keeps its height and takes the new width; the interface's view
    // stays one unit per pixel.
    SDL_SetWindowSize(engine.Window(), 1000, 500);
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    engine.RunFrame();
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(engine.Window(), &width, &height);
    EXPECT_FLOAT_EQ(main->viewportSize_.y, 100.0f);
    EXPECT_FLOAT_EQ(main->viewportSize_.x, 100.0f * engine.AspectRatio());
    EXPECT_EQ(ui->viewportSize_, glm::vec2(width / 2.0f, height / 2.0f));
    EXPECT_EQ(ui->GetScreenSize(), glm::vec2(width, height));
}

// The engine holds no name of the game: the title, the pause's level, the end of the game and its player are
// those of the installed content, which the start-up registrations made the game's.
TEST_F(EngineTest, TheGamesNamesComeFromTheInstalledContent)
{
    EXPECT_EQ(&InstalledGameContent(), &IdrazelContent());

    GameContent other = IdrazelContent();
    other.windowTitle = "Other Game";
    other.pauseLevel = "Other Pause";
    other.playLevel = "Other Play";
    other.endLevel = "Other End";
    other.playerObject = "Other Player";
    struct GameContentBack {
        ~GameContentBack() { InstallGameContent(IdrazelContent()); }
    } back;
    InstallGameContent(other);

    EngineOptions options = Windowed();
    Engine engine(&options);
    ASSERT_TRUE(engine.StartedUp());
    EXPECT_STREQ(SDL_GetWindowTitle(engine.Window()), "Other Game");
    engine.SetPaused(true);
    EXPECT_EQ(engine.PendingUILevel(), "Other Pause");
    engine.SetPaused(false);

    GameObject* player = engine.CreateObject("Other Player");
    player->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, 0.0f, 3.0f));
    engine.SetPlayerPosition(glm::vec3(7.0f, 8.0f, 9.0f));
    EXPECT_EQ(player->GetComponent<Transform>()->GetTranslation(), glm::vec3(7.0f, 8.0f, 3.0f));
    engine.SkipToEndOfGame();
    EXPECT_EQ(engine.GetLevelName(), "Other End");
    EXPECT_EQ(engine.PendingUILevel(), "Other Play");
}
