// Whole-program test of the scripting interface: the test project's level holds one object whose script
// builds and parents objects, spawns an archetype, counts frames through the level space's LogicUpdate,
// requests a level and quits the game; the program must end by itself, having printed each step.
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>

using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;

TEST(LuaInterface, ScriptBuildsObjectsCountsFramesRequestsALevelAndQuits)
{
    ProgramRunner runner(KESTRIN_TEST_DATA_DIR "/LuaProgram");
    // The runner gives the project the game's own start-up scripts and shaders.
    const ProgramResult result = runner.Run({"-windowed"});
    ASSERT_FALSE(result.timedOut) << runner.Output();
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Errors();

    const std::string& output = runner.Output();
    const char* const lines[] = {
        "parented: Parent, found below parent: true, still in space: false\n",
        "spawned: Crate in Main Menu\n",
        "first frame delta: 0\n",
        "tick 1: delta is a number true, dt agrees true, time scale 1\n",
        "tick 2: delta is a number true, dt agrees true, time scale 1\n",
        "tick 3: delta is a number true, dt agrees true, time scale 1\n",
        "writing the delta: false\n",
        "level requested after 3 ticks\n",
    };
    std::size_t from = 0;
    for (const char* line : lines) {
        const std::size_t at = output.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << output;
        from = at;
    }
    EXPECT_EQ(output.find("tick 4:"), std::string::npos) << "the game ran on after QuitGame";
    // LevelLoad has no Lua class: the script's function received an opaque value.
    EXPECT_NE(runner.Errors().find("Unregistered type pushed to Lua: KestrinEngine::Events::LevelLoad const*\n"),
              std::string::npos)
        << runner.Errors();
}
