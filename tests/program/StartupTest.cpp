// Whole-program start-up and shutdown: the real executable under the test's display.
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using KestrinTest::ExpectCleanExit;
using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;

namespace {

// Runs the real program on one shared test project and judges it by its exit, its printed lines
// and the files it leaves. Each run gets its own ProgramRunner, whose environment is set before
// the program starts. Runs that end by themselves go through Run, while those ended by a signal go
// through Start, a wait for a known output line, Terminate and Wait. A start meant to fail is
// checked by exit code and message instead of ExpectCleanExit.
const char* const Project = KESTRIN_TEST_DATA_DIR "/Project";

} // namespace

TEST(Startup, QuitsCleanlyOnTerminationSignal)
{
    ProgramRunner runner(Project);
    ASSERT_TRUE(runner.Start({"-windowed"}));
    // Waiting for this line puts the signal after the OpenGL start-up; sent straight after Start,
    // it could arrive while the program is still starting.
    ASSERT_TRUE(runner.WaitForOutput("===STOP IGNORING ERRORS NOW===\n")) << runner.Output() << runner.Errors();
    EXPECT_NE(runner.Output().find("===IGNORE THESE ERRORS, CLEARING OPENGL'S ERROR BUFFER===\n"), std::string::npos);
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

TEST(Startup, QuitsByItselfAfterTheFrameLimit)
{
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "3");
    ExpectCleanExit(runner.Run({"-windowed"}), runner);
}

TEST(Startup, QuitsAfterTheFirstFrameDrawnWithEverythingLoaded)
{
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_WHEN_LOADED", "1");
    ExpectCleanExit(runner.Run({"-windowed"}), runner);
    EXPECT_NE(runner.Output().find("Fully loaded frame: "), std::string::npos) << runner.Output();
}

TEST(Startup, FailedStartStopsWithItsMessage)
{
    struct Case {
        const char* variable;
        const char* value;
        const char* message;
    };
    const Case cases[] = {
        {"SDL_VIDEODRIVER", "no-such-driver", "SDL_Init error: "},
        // SDL's dummy video driver has no OpenGL, so the window cannot be made.
        {"SDL_VIDEODRIVER", "dummy", "SDL_CreateWindow error: "},
        // Mesa limited to OpenGL 3.3 refuses the 4.1 context.
        {"MESA_GL_VERSION_OVERRIDE", "3.3", "SDL_GL_CreateContext error: "},
        // The offscreen driver gives an EGL context, which this GLX build of GLEW cannot start on.
        {"SDL_VIDEODRIVER", "offscreen", "Failed to initialize GLEW\n"},
    };
    for (const auto& c : cases) {
        // A new runner for each case keeps one case's variable out of the next: three of the four
        // set SDL_VIDEODRIVER, and the Mesa case must run without it.
        ProgramRunner runner(Project);
        runner.SetEnvironment(c.variable, c.value);
        const ProgramResult result = runner.Run({"-windowed"});
        // An exit code means something only if the process exited, so a death by signal is
        // reported first, with its number.
        EXPECT_TRUE(result.exited) << c.value << " signal " << result.signal;
        EXPECT_EQ(result.exitCode, 1) << c.value;
        EXPECT_NE(runner.Output().find(c.message), std::string::npos) << c.value << ": " << runner.Output();
        // The message alone would not show that the start stopped there; the missing marker shows
        // that the run never got as far as a successful start does.
        EXPECT_EQ(runner.Output().find("===STOP IGNORING ERRORS NOW==="), std::string::npos) << c.value;
    }
}

TEST(Startup, RecordingCreatesTheInputFileInTheWorkingFolder)
{
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "2");
    ExpectCleanExit(runner.Run({"-record", "take.input", "-windowed"}), runner);
    EXPECT_NE(runner.Output().find("Recording input to take.input\n"), std::string::npos) << runner.Output();
    // The name given to -record is relative, so the file is looked for in the run's working
    // folder.
    EXPECT_TRUE(std::filesystem::exists(runner.WorkingFolder() / "take.input"));
}

TEST(Startup, EditorModeQuitsCleanlyOnTerminationSignal)
{
    ProgramRunner runner(Project);
    ASSERT_TRUE(runner.Start({"-editor"}));
    ASSERT_TRUE(runner.WaitForOutput("Kestrin Engine has been bound to lua.\n")) << runner.Output() << runner.Errors();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

TEST(Startup, TheCommandLineLevelIsLoadedAndItsMessagesReachTheLogFile)
{
    ProgramRunner runner(Project);
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "2");
    ExpectCleanExit(runner.Run({"-windowed", "-load=Tools"}), runner);
    // The level's tool object is refused with its error; the message is printed and logged under HOME.
    EXPECT_NE(runner.Output().find("ERROR: DID NOT LOAD ToolObject\n"), std::string::npos) << runner.Output();
    const std::filesystem::path log = runner.Home() / "Documents/Games/Idrazel/Logs/log_0001.log";
    ASSERT_TRUE(std::filesystem::exists(log));
    std::ifstream file(log);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("DID NOT LOAD ToolObject"), std::string::npos) << text;
}
