// Whole-program test of archetype files: the test project's archetypes are read before its first level, so
// the script of an object in that level spawns them while the level starts. The copies carry what the files
// hold (transform, sprite, a script property), a file with two archetypes gives both, and a malformed file
// gives none without stopping the game. A project whose files are all damaged still starts and plays.
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using KestrinTest::ExpectCleanExit;
using KestrinTest::ExpectInOrder;
using KestrinTest::ProgramRunner;

TEST(ArchetypeProgram, FirstLevelSpawnsArchetypesReadAtStart)
{
    ProgramRunner runner(KESTRIN_TEST_DATA_DIR "/ArchetypeProgram");
    ExpectCleanExit(runner.Run({"-windowed"}), runner);
    ExpectInOrder(runner.Output(),
                  {
                      // The copy's script starts while the copy is made, with the property the file gave the prototype.
                      "label: read from the archetype file\n",
                      "spawned Crate in Start: scale 3 2, tint 0.5 0.25 1\n",
                      "spawned the pair: Left in Start: scale 1 1 and Right in Start: scale 1 1\n",
                      "Archetype \"Broken\" does not exist.",
                      "broken archetype spawns: nil\n",
                      "quitting\n",
                  });
}

TEST(ArchetypeProgram, DamagedProjectFilesAreReportedAndTheGameStillPlays)
{
    ProgramRunner runner(KESTRIN_TEST_DATA_DIR "/ArchetypeProgram");
    const std::filesystem::path config = runner.WorkingFolder() / "Resources" / "Config";
    const auto write = [&](const char* name, const char* text) {
        std::ofstream(config / name, std::ios::binary) << text;
    };
    write("GameStart.json", "{ \"1Game Title\" : ");
    write("Banks.json", "[1, 2");
    write("Sound Events.json", "not json at all");
    write("Archetype - Crate.arch", "{ \"Crate\": ");
    std::filesystem::remove(config / "Archetype - Pair.arch");
    // The damaged game-start file names no level: the command line gives it, and the level's script runs.
    ExpectCleanExit(runner.Run({"-windowed", "-load=Start"}), runner);

    const std::string& output = runner.Output();
    for (const char* line : {
             "ERROR: Line: \"74\"", // the game-start file
             "ERROR: Line: \"165\"", // banks
             "ERROR: Line: \"190\"", // sound events
             "ERROR: Line: \"213\"", // global variables: no file
             "Archetype \"Crate\" does not exist.",
             "Archetype \"Left\" does not exist.",
             "quitting\n",
         }) {
        EXPECT_NE(output.find(line), std::string::npos) << line << "\n" << output;
    }
}
