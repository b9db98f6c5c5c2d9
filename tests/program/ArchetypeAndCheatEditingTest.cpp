// Whole-program runs of what the properties window's archetype and cheat pages make for the game: the real
// Idrazel with -editor, driven by an event script (KESTRIN_EVENT_SCRIPT) and observed through the echoed
// message lines and the files it writes; then the game, started on the saved project in a copy of the
// editor's working folder, shows what became of it.
#include "Core/Keycodes.h"
#include "Platform/Json/JsonValue.h"
#include "support/CrateLevel.h"
#include "support/EditorProgramRun.h"
#include "support/GameSession.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::ExpectCleanExit;
using KestrinTest::ExpectInOrder;
using KestrinTest::InputScript;
using KestrinTest::ProgramRunner;
namespace Keycodes = KestrinEngine::Input::Keycodes;

namespace {

const char* const TestProject = KESTRIN_TEST_DATA_DIR "/Project";

// A level's frames on llvmpipe can take a second each on a loaded machine.
constexpr ProgramRunner::Duration RunLimit = std::chrono::minutes(6);

// The game's level: an object whose script spawns the crate archetype, prints what the copy holds and quits.
const char* const SpawnLevel = R"({
    "~~Space": "Spawn",
    "Spawner1": { "~~Name": "Spawner", "~~Lua Components": { "Spawner": {} } }
})";

const char* const SpawnerScript = R"(-- Spawns the archetype "Crate" and prints its transform, then quits.
function Initialize()
    local copy = Archetype:Spawn("Crate")
    if copy == nil then
        print("no crate")
    else
        local scale = copy.Transform.Scale
        local at = copy.Transform.Translation
        print("spawned " .. copy.Name .. ": scale " .. scale.X .. " " .. scale.Y .. " at " .. at.X .. " " .. at.Y)
    end
    Kestrin:QuitGame()
end

function Destroy()
end
)";

// The game's level for the cheats: one object carrying the generated cheat script.
const char* const CheatLevel = R"({
    "~~Space": "Cheats",
    "Cheater1": { "~~Name": "Cheater", "~~Lua Components": { "CheatScript": {} } }
})";

constexpr auto* ReadText = &KestrinTest::EditorProgramRun::ReadText;

// The properties window of the runs: 640 x 700, so its columns are 160 wide and the cheats page's rows 28
// high.
constexpr int PropertiesWidth = 640;
constexpr int PropertiesHeight = 700;

// The editor on a copy of the test project editing the crate level, with the bundled fonts, square picture
// and cheat template, the game view at (0, 58) and the properties window beside it.
class EditingRun : public KestrinTest::EditorProgramRun {
public:
    EditingRun() : EditorProgramRun(TestProject)
    {
        AddBundled({"Fonts", "Textures/DefaultSquare.png", "Scripts/Components/CheatTemplate.lua"});
        StartOnOnlyLevel("Green Hill Zone", KestrinTest::CrateLevel);
        Write(Config() / "Level - Spawn.json", SpawnLevel);
        Write(Config() / "Level - Cheats.json", CheatLevel);
        Write(Scripts() / "Spawner.lua", SpawnerScript);
        Write(Config() / "Window - Render Window.winPref", WindowPreferences("Render Window", 0, 58, 1280, 720));
        Write(Config() / "Window - Properties Window.winPref",
              WindowPreferences("Properties Window", 1280, 58, PropertiesWidth, PropertiesHeight));
    }

    std::filesystem::path Scripts() const { return Folder() / "Resources/Scripts/Components"; }

    // Runs the editor through the script, which ends it with "quit".
    void Edit(const std::string& script)
    {
        Write(Script(), script);
        ExpectCleanExit(Runner().Run({"-editor"}, RunLimit), Runner());
    }
};

// The game in a copy of the editor's working folder, so it reads what the editor saved.
class GameAfterEditing {
public:
    explicit GameAfterEditing(const EditingRun& editing) : runner_(editing.Folder())
    {
        runner_.SetEnvironment("KESTRIN_HEADLESS", "1");
        runner_.SetEnvironment("KESTRIN_MAIL", "off");
        runner_.SetEnvironment("KESTRIN_FIXED_FRAME_TIME", KestrinTest::GameFrameTimeText);
    }

    ProgramRunner& Runner() { return runner_; }

private:
    ProgramRunner runner_;
};

} // namespace

// The crate of the level is picked, made 10 wider and moved 10 to the right, and made an archetype with the
// object editor's "New Archetype"; Ctrl+S saves it. The game then spawns the archetype with those edits.
TEST(ArchetypeAndCheatEditing, AnArchetypeMadeFromAnEditedObjectIsSpawnedWithTheEditsByTheGame)
{
    EditingRun editing;
    // "New Archetype" is the object editor's row 5 (y 125), the left half of the window.
    editing.Edit("frame 3\nclick game 640 360\nframe 5\nkey press ctrl Right\nframe 7\nkey press Right\n"
                 "frame 9\nclick properties 160 137\nframe 11\nkey press ctrl S\nframe 13\nquit\n");
    const std::string& output = editing.Runner().Output();
    EXPECT_NE(output.find("[editor green] Created archetype Crate\n"), std::string::npos) << output;
    EXPECT_NE(output.find("[editor white] Saved: Archetypes\n"), std::string::npos) << output;
    const std::filesystem::path archetype = editing.Config() / "Archetype - Crate.arch";
    ASSERT_TRUE(std::filesystem::exists(archetype)) << output;
    JsonValue saved;
    saved.LoadFromFile(archetype);
    EXPECT_EQ(saved["Crate"]["Transform"]["scale_"]["x"].GetDouble(), 70.0) << ReadText(archetype);

    GameAfterEditing game(editing);
    ProgramRunner& runner = game.Runner();
    ExpectCleanExit(runner.Run({"-game", "-windowed", "-load=Spawn"}, RunLimit), runner);
    ExpectInOrder(runner.Output(), {"spawned Crate: scale 70 60 at 10 0\n"});
}

// On the cheats page a cheat is made: its Lua line typed into the first line box, the key A chosen, the
// name typed, "Save Cheat" pressed. A is a run key of the project's scripts: the cheat is made with a yellow
// warning that says so. The game, on a level with an object carrying the cheat script, runs the line when A is
// pressed.
// Two program runs: the editor for the 23 frames of its event script, then the game for 44 frames.
TEST(ArchetypeAndCheatEditing, ACheatSavedInTheEditorRunsInTheGameWhenItsKeyIsPressed)
{
    EditingRun editing;
    KestrinTest::EditorProgramRun::Write(editing.Scripts() / "Runner.lua",
                                         "function Update(event)\n    if event.Input:KeyDown(Keys[\"A\"]) then "
                                         "print(\"run left\") end\nend\n");
    // Keypad * shows the export page; "Cheats" is its row 11 (y 275). On the cheats page (rows 28 high) the
    // first line box is row 12, the key chooser row 15 on the right half, the name box row 16 on the right
    // half and "Save Cheat" row 17 on the left. The chooser's list opens 25 below it (y 445): its option
    // "A", the eighth, is the row 6 + 7 x 24 below the list's top.
    editing.Edit("frame 3\nkey press Keypad *\nframe 5\nclick properties 160 287\n"
                 "frame 7\nclick properties 320 350\nframe 8\ntext properties print(\"cheat ran \" .. 6 * 7)\n"
                 "frame 10\nclick properties 480 434\nframe 12\nmotion properties 400 631\n"
                 "frame 14\nclick properties 400 631\n"
                 "frame 16\nclick properties 480 462\nframe 17\ntext properties Say Hello\n"
                 "frame 19\nclick properties 160 490\nframe 21\nkey press ctrl S\nframe 23\nquit\n");
    const std::string& output = editing.Runner().Output();
    EXPECT_NE(output.find("[editor green] Created Cheat\n"), std::string::npos) << output;
    EXPECT_NE(output.find("[editor yellow] Warning: A is one of the game's controls (read by Runner.lua): "
                          "the cheat also fires whenever it is pressed for that.\n"),
              std::string::npos)
        << output;
    const std::string script = ReadText(editing.Scripts() / "CheatScript.lua");
    EXPECT_NE(script.find("if (event.Input:KeyTriggered(Keys.A) and canSayHello == true) then "
                          "Kestrin:ExecuteLuaString(\"print(\\\"cheat ran \\\" .. 6 * 7)\") end"),
              std::string::npos)
        << script;

    GameAfterEditing game(editing);
    ProgramRunner& runner = game.Runner();
    InputScript input;
    input.Hold(20).Hold(4, {Keycodes::A}).Hold(20);
    input.Write(runner.WorkingFolder() / "cheat.input");
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", std::to_string(input.Frames()));
    ExpectCleanExit(runner.Run({"-game", "-windowed", "-load=Cheats", "-playback", "cheat.input"}, RunLimit), runner);
    const std::string& played = runner.Output();
    const std::size_t ran = played.find("cheat ran 42\n");
    EXPECT_NE(ran, std::string::npos) << played;
    // Once: the key went down once.
    EXPECT_EQ(played.find("cheat ran 42\n", ran + 1), std::string::npos) << played;
}
