// Whole-program test of archetype files: the test project's archetypes are read before its first level, so
// the script of an object in that level spawns them while the level starts. The copies carry what the files
// hold (transform, sprite, a script property), a file with two archetypes gives both, and a malformed file
// gives none without stopping the game.
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>

using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;

TEST(ArchetypeProgram, FirstLevelSpawnsArchetypesReadAtStart)
{
    ProgramRunner runner(KESTRIN_TEST_DATA_DIR "/ArchetypeProgram");
    const ProgramResult result = runner.Run({"-windowed"});
    ASSERT_FALSE(result.timedOut) << runner.Output();
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Errors();

    const std::string& output = runner.Output();
    const char* const lines[] = {
        // The copy's script starts while the copy is made, with the property the file gave the prototype.
        "label: read from the archetype file\n",
        "spawned Crate in Start: scale 3 2, tint 0.5 0.25 1\n",
        "spawned the pair: Left and Right\n",
        "Archetype \"Broken\" does not exist.",
        "broken archetype spawns: nil\n",
        "quitting\n",
    };
    std::size_t from = 0;
    for (const char* line : lines) {
        const std::size_t at = output.find(line, from);
        ASSERT_NE(at, std::string::npos) << "missing, or out of order: " << line << output << runner.Errors();
        from = at;
    }
}
