// Damaged content, as a player or a level designer meets it: a level that is not there or does not parse, a
// texture that is missing or not an image, a sound bank that does not load, a script that does not compile or
// raises an error while it loads. Each is an error line on standard output and in the run's log file (the
// console's two roads out), the game goes on and ends cleanly, and paths are written with forward slashes.
// Started from a folder without Resources/, the program says so in one line and fails.
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using KestrinTest::ExpectCleanExit;
using KestrinTest::ProgramResult;
using KestrinTest::ProgramRunner;

namespace {

const char* const Project = KESTRIN_TEST_DATA_DIR "/Project";

// An object entry of a level: a sprite showing `texture`.
std::string SpriteObject(const std::string& key, const std::string& texture, float x)
{
    return "\"" + key + "\": { \"~~Name\": \"" + key +
           "\", \"Transform\": { \"rotation_\": 0.0, \"scale_\": "
           "{ \"x\": 10.0, \"y\": 10.0 }, \"translation_\": { \"x\": " +
           std::to_string(x) +
           ", \"y\": 0.0, \"z\": 10.0 } }, \"Sprite\": { \"framesY\": 1.0, \"framesX\": 1.0, \"mirrorX\": false, "
           "\"shaderFile_\": \"minimal\", \"textureFileName_\": \"" +
           texture +
           "\", \"color\": { \"x\": 1.0, "
           "\"y\": 1.0, \"z\": 1.0, \"w\": 1.0 } } }";
}

// An object entry of a level: an object carrying the component script `script`.
std::string ScriptObject(const std::string& key, const std::string& script)
{
    return "\"" + key + "\": { \"~~Name\": \"" + key +
           "\", \"Transform\": { \"rotation_\": 0.0, \"scale_\": "
           "{ \"x\": 1.0, \"y\": 1.0 }, \"translation_\": { \"x\": 0.0, \"y\": 0.0, \"z\": 10.0 } }, "
           "\"LuaComponent\": {}, \"~~Lua Components\": { \"" +
           script + "\": {} } }";
}

std::string LevelText(const std::string& space, const std::vector<std::string>& objects)
{
    std::string text = "{ \"~~Space\": \"" + space + "\"";
    for (const std::string& object : objects)
        text += ", " + object;
    return text + " }";
}

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

std::size_t Occurrences(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

struct Damage {
    const char* name;
    // Files written into the copy of the test project (paths below the working folder) and removed from it.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> removed;
    std::string level;
    // Each is the start of one error line, which appears exactly once.
    std::vector<std::string> lines;
    // Texts that must not appear, and texts that must.
    std::vector<std::string> absent;
    std::vector<std::string> present;
};

} // namespace

TEST(DamagedContent, EachKindOfDamageIsAnErrorLineOnTheConsoleAndInTheLog)
{
    const Damage cases[] = {
        {"missing level", {}, {}, "Nowhere", {"File Resources/Config/Level - Nowhere.json failed to open"}, {}, {}},
        {"unparsable level",
         {{"Resources/Config/Level - Broken.json", "{ \"~~Space\": \"Broken\", "}},
         {},
         "Broken",
         {"Level Resources/Config/Level - Broken.json failed to parse: "},
         {},
         {}},
        {"missing and undecodable textures",
         {{"Resources/Textures/Garbled.png", "this is not a picture"},
          {"Resources/Config/Level - Pictures.json",
           LevelText("Pictures",
                     {SpriteObject("A", "Absent.png", -40.0f), SpriteObject("B", "Garbled.png", 0.0f),
                      SpriteObject("C", "Sub\\\\Absent.png", 20.0f), SpriteObject("D", "Absent.png", 40.0f)})}},
         {},
         "Pictures",
         {"Texture Resources/Textures/Absent.png failed to load: No such file or directory",
          "Texture Resources/Textures/Garbled.png failed to load: unknown image type",
          "Texture Resources/Textures/Sub/Absent.png failed to load: No such file or directory"},
         {},
         {}},
        {"project bank that does not load",
         {{"Resources/Config/Banks.json", "{ \"Extra\": \"bank:/Extra Sounds\" }"}},
         {},
         "Main Menu",
         {"Sound bank Resources/Banks/Extra Sounds.bank failed to load: "},
         {},
         {}},
        {"missing master bank",
         {},
         {"Resources/Banks/Master Bank.bank"},
         "Main Menu",
         {"Sound bank Resources/Banks/Master Bank.bank failed to load: "},
         {},
         // The result check's five lines name the call as written, with this system's path.
         {"loadBankFile(\"./Resources/Banks/Master Bank.bank\""}},
        {"scripts that do not compile or raise while loading",
         {{"Resources/Scripts/Components/Garbled.lua", "function Initialize( end"},
          {"Resources/Scripts/Components/Raises.lua", "error(\"the script gave up\", 0)\n"},
          {"Resources/Config/Level - Scripts.json",
           LevelText("Scripts", {ScriptObject("Garbled", "Garbled"), ScriptObject("Raises", "Raises")})}},
         {},
         "Scripts",
         {"Components/Garbled.lua failed to compile: ",
          "Components/Raises.lua raised an error while loading: the script gave up"},
         {"Components/Raises.lua failed to compile"},
         {}},
    };
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        ProgramRunner runner(Project);
        for (const auto& [path, text] : damage.files) {
            std::filesystem::create_directories((runner.WorkingFolder() / path).parent_path());
            std::ofstream(runner.WorkingFolder() / path) << text;
        }
        for (const std::string& path : damage.removed)
            ASSERT_TRUE(std::filesystem::remove(runner.WorkingFolder() / path)) << path;
        ASSERT_TRUE(runner.Start({"-windowed", "-load=" + damage.level}));
        for (const std::string& line : damage.lines)
            ASSERT_TRUE(runner.WaitForOutput("ERROR: " + line)) << line << "\n" << runner.Output() << runner.Errors();
        // The game goes on: frames are drawn after the damage, and it ends cleanly when asked to.
        runner.Terminate();
        ExpectCleanExit(runner.Wait(), runner);

        const std::string log = ReadText(runner.Home() / "Documents/Games/Idrazel/Logs/log_0001.log");
        for (const std::string& line : damage.lines) {
            EXPECT_EQ(Occurrences(runner.Output(), "ERROR: " + line), 1u) << line << "\n" << runner.Output();
            EXPECT_EQ(Occurrences(log, line), 1u) << line << "\n" << log;
        }
        for (const std::string& text : damage.absent)
            EXPECT_EQ(runner.Output().find(text), std::string::npos) << text << "\n" << runner.Output();
        for (const std::string& text : damage.present)
            EXPECT_NE(runner.Output().find(text), std::string::npos) << text << "\n" << runner.Output();
        EXPECT_EQ(runner.Output().find('\\'), std::string::npos) << "a path with backslashes\n" << runner.Output();
    }
}

TEST(DamagedContent, StartedWhereThereIsNoResourcesFolderItSaysSoAndFails)
{
    ProgramRunner runner(std::filesystem::path{});
    const ProgramResult result = runner.Run({"-windowed"});
    ASSERT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_NE(result.exitCode, 0);
    const std::string expected = "ERROR: There is no Resources folder in " +
                                 std::filesystem::canonical(runner.WorkingFolder()).generic_string() +
                                 ": start Idrazel in the folder that holds Resources/ (the repository root for the "
                                 "bundled game)\n";
    EXPECT_EQ(runner.Output(), expected);
    EXPECT_EQ(runner.Errors(), "");
}
