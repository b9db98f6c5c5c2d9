// Whole-program test of the scripting interface: the test project's level holds one object whose script
// builds and parents objects, spawns an archetype, counts frames through the level space's LogicUpdate,
// requests a level and quits the game; the program must end by itself, having printed each step.
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <string>

using KestrinTest::ExpectCleanExit;
using KestrinTest::ExpectInOrder;
using KestrinTest::ProgramRunner;

TEST(LuaInterface, ScriptBuildsObjectsCountsFramesRequestsALevelAndQuits)
{
    ProgramRunner runner(KESTRIN_TEST_DATA_DIR "/LuaProgram");
    // The runner gives the project the game's own start-up scripts and shaders.
    ExpectCleanExit(runner.Run({"-windowed"}), runner);

    const std::string& output = runner.Output();
    ExpectInOrder(output, {
                              "parented: Parent, found below parent: true, still in space: false\n",
                              "spawned: Crate in Main Menu\n",
                              "first frame delta: 0\n",
                              "tick 1: delta is a number true, dt agrees true, time scale 1\n",
                              "tick 2: delta is a number true, dt agrees true, time scale 1\n",
                              "tick 3: delta is a number true, dt agrees true, time scale 1\n",
                              "writing the delta: false\n",
                              "level requested after 3 ticks\n",
                          });
    EXPECT_EQ(output.find("tick 4:"), std::string::npos) << "the game ran on after QuitGame";
    // LevelLoad has no Lua class: the script's function received an opaque value.
    EXPECT_NE(runner.Errors().find("Unregistered type pushed to Lua: KestrinEngine::Events::LevelLoad const*\n"),
              std::string::npos)
        << runner.Errors();
}
