// Starting the game as a second process: the argument vector, the fall-back program, and the ended child
// being collected without anyone waiting for it.
#include "Platform/OS/GameLauncher.h"

#include "support/Eventually.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace KestrinEngine::Platform;
using KestrinTest::Eventually;
using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

// Checks how the game is started as a second process: GameArguments builds the argument list,
// GameExecutables gives the programs to try in order, and LaunchGame starts the first one that
// works and returns its process id. The launch test uses a shell script as the game and watches
// the file system for its traces, since the launcher does not wait for the child.
TEST(GameLauncher, ArgumentsKeepTheLevelNameWhole)
{
    EXPECT_EQ(GameArguments("Green Hill Zone"),
              (std::vector<std::string>{"-game", "-windowed", "-load=Green Hill Zone"}));
    // Quotes, semicolons and $HOME stay as typed inside one list element.
    EXPECT_EQ(GameArguments("a\"b; rm -rf $HOME"),
              (std::vector<std::string>{"-game", "-windowed", "-load=a\"b; rm -rf $HOME"}));
}

TEST(GameLauncher, TheRunningProgramComesFirstThenItsSelfLink)
{
    const std::filesystem::path running = RunningExecutable();
    ASSERT_FALSE(running.empty());
    // The self link and the real path are spelled differently, so the files are compared by
    // identity and not by name.
    EXPECT_TRUE(std::filesystem::equivalent(running, "/proc/self/exe"));
    EXPECT_EQ(GameExecutables(), (std::vector<std::filesystem::path>{running, "/proc/self/exe"}));
}

TEST(GameLauncher, StartsTheFirstProgramThatStartsAndCollectsIt)
{
    TemporaryFolder folder;
    ScopedEnvironment environment;
    environment.Set("RECORD_DIR", folder.Path().string());
    // The arguments go to args.part first and are then renamed, so once args exists it is complete
    // and can be read at once.
    const auto game =
        folder.Write("Idrazel", "#!/bin/sh\n"
                                "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$RECORD_DIR/args.part\"\n"
                                "mv \"$RECORD_DIR/args.part\" \"$RECORD_DIR/args\"\n");
    chmod(game.c_str(), 0755);

    const auto child = LaunchGame("Green Hill Zone", {folder / "missing", game});
    ASSERT_TRUE(child);
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(folder / "args"); }));
    EXPECT_EQ(folder.Read("args"), "-game\n-windowed\n-load=Green Hill Zone\n");
    // An ended child keeps its /proc entry until its parent collects it, so the entry going away
    // proves the collection.
    const std::filesystem::path entry = "/proc/" + std::to_string(*child);
    EXPECT_TRUE(Eventually([&] { return !std::filesystem::exists(entry); })) << "the ended game was left a zombie";
}

TEST(GameLauncher, NothingThatStartsIsReported)
{
    TemporaryFolder folder;
    EXPECT_FALSE(LaunchGame("Demo", {folder / "missing", folder / "also missing"}));
    EXPECT_FALSE(LaunchGame("Demo", {}));
}
