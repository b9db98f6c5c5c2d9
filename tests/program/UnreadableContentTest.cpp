// Content that cannot be read where the program expects a file, met by the game and by the editor: a folder
// in place of the start level, and a music file whose page checksums are right but whose set-up header is
// damaged. Each is refused with the file's name and the reason, and the program goes on and quits cleanly.
#include "support/AudioTestSupport.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using KestrinTest::ExpectCleanExit;
using KestrinTest::ProgramRunner;

namespace {

const char* const Project = KESTRIN_TEST_DATA_DIR "/Project";

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The game on its start level, and the editor on the project's; both quit by themselves after a few frames.
const std::vector<std::vector<std::string>> Modes = {{"-windowed"}, {"-editor"}};

void Prepare(ProgramRunner& runner)
{
    std::ofstream(runner.WorkingFolder() / "Resources/Config/Project.proj")
        << R"({ "Game Title": "Kestrin Test Project", "ZInitial Level": "Main Menu" })";
    runner.SetEnvironment("KESTRIN_HEADLESS", "1");
    runner.SetEnvironment("KESTRIN_MAIL", "off");
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", "10");
}

} // namespace

TEST(UnreadableContent, AFolderInPlaceOfTheStartLevelIsRefusedAndTheProgramGoesOn)
{
    for (const auto& mode : Modes) {
        SCOPED_TRACE(mode.front());
        ProgramRunner runner(Project);
        Prepare(runner);
        const std::filesystem::path level = runner.WorkingFolder() / "Resources/Config/Level - Main Menu.json";
        ASSERT_TRUE(std::filesystem::remove(level));
        ASSERT_TRUE(std::filesystem::create_directory(level));
        ExpectCleanExit(runner.Run(mode), runner);
        const std::string line = "File Resources/Config/Level - Main Menu.json failed to open: Is a directory";
        EXPECT_NE(runner.Output().find("ERROR: " + line), std::string::npos) << runner.Output() << runner.Errors();
        EXPECT_EQ(runner.Errors().find("terminate called"), std::string::npos) << runner.Errors();
    }
}

TEST(UnreadableContent, MusicWithADamagedSetUpHeaderIsRefusedAndTheProgramGoesOn)
{
    const std::string music =
        ReadText(KestrinTest::ScopedWorkingDirectory::SourceRoot() / "Resources/Banks/Samples/MainMusic.ogg");
    ASSERT_FALSE(music.empty());
    for (const auto& mode : Modes) {
        SCOPED_TRACE(mode.front());
        ProgramRunner runner(Project);
        Prepare(runner);
        const std::filesystem::path banks = runner.WorkingFolder() / "Resources/Banks";
        std::filesystem::create_directories(banks / "Samples");
        std::ofstream(banks / "Samples/MainMusic.ogg", std::ios::binary) << KestrinTest::WithDamagedSetupHeader(music);
        // A bank of the project's list, whose samples load with it.
        std::ofstream(banks / "Music.bank") << R"({
  "format": "kestrin-bank",
  "version": 1,
  "events": [
    {"path": "event:/Music/Damaged", "bus": "Music", "loop": true, "source": {"file": "Samples/MainMusic.ogg"}}
  ]
})";
        std::ofstream(runner.WorkingFolder() / "Resources/Config/Banks.json") << R"({ "Music": "bank:/Music" })";
        ExpectCleanExit(runner.Run(mode), runner);
        const std::string line = "Samples/MainMusic.ogg could not be read: its set-up headers are invalid";
        EXPECT_NE(runner.Output().find(line), std::string::npos) << runner.Output() << runner.Errors();
    }
}
