// Whole-program runs of the properties window's Assets tab: the real Idrazel with -editor on a display of its
// own, driven by an event script (KESTRIN_EVENT_SCRIPT) and observed through the echoed message lines, the
// interface dump and the project files it saves; the game then reads the saved sound files back.
#include "AudioEngine/BankEngine.h"
#include "Core/Messages.h"
#include "Engine.h"
#include "Platform/Json/JsonValue.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedWorkingDirectory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::ExpectCleanExit;
using KestrinTest::FindDumpWidget;
using KestrinTest::FindDumpWindow;
using KestrinTest::FindSavedObject;
using KestrinTest::ProgramRunner;

namespace {

const char* const TestProject = KESTRIN_TEST_DATA_DIR "/Project";

// The level the runs edit: one object far from the middle of the view.
const char* const Level = R"({
    "~~Space": "Meadow",
    "Stone1": {
        "~~Name": "Stone",
        "Transform": {
            "rotation_": 0.0,
            "scale_": { "x": 10.0, "y": 10.0 },
            "translation_": { "x": -150.0, "y": -80.0, "z": 5.0 }
        }
    }
})";

// A bank of our own format with one short tone.
const char* const RainBank = R"({
  "format": "kestrin-bank", "version": 1,
  "events": [
    { "path": "event:/Weather/Rain", "source": { "tone": 330, "milliseconds": 500, "amplitude": 0.3 },
      "parameters": [ { "name": "Wetness", "minimum": 0, "maximum": 1 } ] }
  ] })";

constexpr auto* ReadText = &KestrinTest::EditorProgramRun::ReadText;
constexpr auto* Write = &KestrinTest::EditorProgramRun::Write;

// The editor on a copy of the test project editing "Meadow", with the bundled fonts, one texture of its own
// ("Crate.png", first of the art panel's sorted list) and a fixed layout: the game view 1280 x 720 at
// (0, 58) of the back window, the properties window 600 x 650 right of it at (1290, 58).
class AssetsRun : public KestrinTest::EditorProgramRun {
public:
    AssetsRun() : EditorProgramRun(TestProject)
    {
        AddBundled({"Fonts"});
        std::filesystem::copy_file(std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources/Textures/DEMO_White.png",
                                   Folder() / "Resources/Textures/Crate.png");
        StartOnOnlyLevel("Meadow", Level);
        Write(Config() / "Window - Render Window.winPref", WindowPreferences("Render Window", 0, 58, 1280, 720));
        Write(Config() / "Window - Properties Window.winPref",
              WindowPreferences("Properties Window", 1290, 58, 600, 650));
    }
};

std::vector<int> Numbers(const JsonValue& array)
{
    std::vector<int> numbers;
    for (const JsonValue& value : array.GetArray())
        numbers.push_back(value.GetInteger());
    return numbers;
}

// The first widget of the properties window showing that text, or null.
const JsonValue* WidgetWithText(const JsonValue& dump, const std::string& text)
{
    return FindDumpWidget(dump, "properties", [&](const JsonValue& widget) {
        const auto& fields = widget.GetObject();
        return fields.count("text") && fields.at("text").GetString() == text;
    });
}

} // namespace

// The art panel's first button ("Crate.png", row 8 of the 600-pixel-wide panel) is pressed, dragged over the
// middle of the game view (properties-window coordinates, as the pointer grab reports them) and released
// there; then the level is saved. The level file holds a new object at the middle of the view, where the
// camera looks, drawing that texture.
TEST(EditorAssets, AnArtButtonDraggedOntoTheGameViewMakesAnObjectThatTheLevelSaves)
{
    AssetsRun run;
    ASSERT_TRUE(run.Start("frame 4\ndump art\ndown properties 100 212\nframe 6\nmotion properties -650 360\n"
                          "frame 8\nup properties -650 360\nframe 10\nkey press ctrl S\nframe 12\nmark saved\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue art;
    ASSERT_TRUE(run.WaitForDump("art", art)) << runner.Output() << runner.Errors();
    // What the pixels of the drag assume: the panel's first button and the places of the two windows.
    const JsonValue* crate = WidgetWithText(art, "Crate.png");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(Numbers(crate->GetObject().at("rect")), (std::vector<int>{0, 200, 600, 25}));
    EXPECT_TRUE(crate->GetObject().at("releaseOutside").GetBoolean());
    EXPECT_EQ(crate->GetObject().at("group").GetString(), "Texture");
    for (const auto& [window, inParent] :
         {std::pair{"game", std::vector<int>{0, 58}}, std::pair{"properties", std::vector<int>{1290, 58}}}) {
        const JsonValue* entry = FindDumpWindow(art, window);
        ASSERT_NE(entry, nullptr) << window;
        EXPECT_EQ(Numbers(entry->GetObject().at("inParent")), inParent) << window;
    }

    ASSERT_TRUE(runner.WaitForOutput("[script] saved\n")) << runner.Output();
    EXPECT_NE(runner.Output().find("[editor white] Saved: Level\n"), std::string::npos) << runner.Output();
    JsonValue level;
    level.LoadFromFile(run.Config() / "Level - Meadow.json");
    const JsonValue* made = FindSavedObject(level, "Dropped Object");
    ASSERT_NE(made, nullptr) << ReadText(run.Config() / "Level - Meadow.json");
    const auto& fields = made->GetObject();
    EXPECT_EQ(fields.at("Sprite").GetObject().at("textureFileName_").GetString(), "Crate.png");
    const auto& at = fields.at("Transform").GetObject().at("translation_").GetObject();
    EXPECT_NEAR(at.at("x").GetDouble(), 0.0, 0.5);
    EXPECT_NEAR(at.at("y").GetDouble(), 0.0, 0.5);
    EXPECT_NEAR(at.at("z").GetDouble(), 10.0, 1e-5);
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}

// A global sound variable is made on the Variables panel (side-bar icon "5": its name typed, "Add Variable",
// its value typed) and a bank dropped on the Banks panel (icon "4"); the save writes both into the sound
// files, and the game, started on the saved project, has the variable with its value and the loaded bank.
TEST(EditorAssets, AVariableAndABankMadeInTheEditorAreSavedAndTheGameReadsThemBack)
{
    AssetsRun run;
    const std::filesystem::path bank = run.Folder() / "Desktop/Rain.bank";
    Write(bank, RainBank);
    // The Variables panel: "Var Name" on row 8 from x 150, "Add Variable" on row 9, the new variable's value
    // box on row 12 from x 300 (the test project has no variables).
    ASSERT_TRUE(run.Start("frame 4\nclick properties 275 75\nframe 6\nclick properties 300 212\nframe 7\n"
                          "text properties Thunder\nframe 8\nclick properties 75 237\nframe 10\n"
                          "click properties 375 312\nframe 11\ntext properties 0.75\nframe 12\ndump variables\n"
                          "frame 13\nclick properties 225 75\nframe 15\ndrop properties " +
                          bank.string() + "\nframe 17\ndump banks\nkey press ctrl S\nframe 19\nmark saved\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue variables;
    ASSERT_TRUE(run.WaitForDump("variables", variables)) << runner.Output() << runner.Errors();
    const JsonValue* name = WidgetWithText(variables, "Thunder");
    ASSERT_NE(name, nullptr) << "the variable's row";
    EXPECT_EQ(name->GetObject().at("row").GetInteger(), 12);
    JsonValue banks;
    ASSERT_TRUE(run.WaitForDump("banks", banks)) << runner.Output();
    const JsonValue* listed = WidgetWithText(banks, "Rain");
    ASSERT_NE(listed, nullptr) << "the bank on the Banks panel";
    EXPECT_EQ(listed->GetObject().at("row").GetInteger(), 8);

    ASSERT_TRUE(runner.WaitForOutput("[script] saved\n")) << runner.Output();
    EXPECT_NE(runner.Output().find("[editor white] Saved: Sound\n"), std::string::npos) << runner.Output();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
    EXPECT_TRUE(std::filesystem::exists(run.Folder() / "Resources/Banks/Rain.bank"));
    JsonValue savedVariables;
    savedVariables.LoadFromFile(run.Config() / "Global Vars.json");
    ASSERT_TRUE(savedVariables.GetObject().count("Thunder")) << ReadText(run.Config() / "Global Vars.json");
    EXPECT_DOUBLE_EQ(savedVariables.GetObject().at("Thunder").GetDouble(), 0.75);
    JsonValue savedBanks;
    savedBanks.LoadFromFile(run.Config() / "Banks.json");
    ASSERT_TRUE(savedBanks.GetObject().count("Rain")) << ReadText(run.Config() / "Banks.json");
    EXPECT_EQ(savedBanks.GetObject().at("Rain").GetString(), "bank:/Rain");

    // The game on the saved project, for two frames: its start-up loads the sound files before the first.
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        KestrinTest::ScopedWorkingDirectory inProject(run.Folder());
        KestrinEngine::EngineOptions options;
        options.windowed = true;
        KestrinTest::ScopedEnvironment environment;
        environment.Set("KESTRIN_QUIT_AFTER_FRAMES", "2");
        KestrinEngine::Engine game(&options);
        ASSERT_TRUE(game.StartedUp());
        game.Run();
        KestrinEngine::BankEngine* sound = game.GetBankEngine();
        ASSERT_NE(sound, nullptr);
        const KestrinEngine::GlobalVariable* thunder = sound->FindGlobalVariable("Thunder");
        ASSERT_NE(thunder, nullptr);
        EXPECT_FLOAT_EQ(thunder->value, 0.75f);
        KestrinEngine::BankCue* rain = sound->FindBank("Rain");
        ASSERT_NE(rain, nullptr);
        EXPECT_TRUE(rain->HasBank());
        EXPECT_EQ(rain->eventPaths, (std::vector<std::string>{"event:/Weather/Rain"}));
    }
    KestrinEngine::SetMessageSink({});
}

// What a designer drops on the Banks panel joins the bank list only when it loads and is not listed yet: a
// file that is no bank ("Bad.bank") and the project's own master bank dropped again are refused, the copy of
// the first is removed, and an empty name on the Variables panel makes no variable. The save leaves the sound
// files as they were.
TEST(EditorAssets, BanksThatDoNotLoadOrAreListedAndNamelessVariablesAreRefused)
{
    AssetsRun run;
    const std::string banksFile = "{\n    \"Master\": \"bank:/Master Bank\"\n}\n";
    Write(run.Config() / "Banks.json", banksFile);
    const std::string variablesFile = ReadText(run.Config() / "Global Vars.json");
    const std::filesystem::path bad = run.Folder() / "Desktop/Bad.bank";
    Write(bad, "this is no sound bank");
    const std::filesystem::path master = run.Folder() / "Resources/Banks/Master Bank.bank";
    // The Banks panel (icon "4"): two drops; the Variables panel (icon "5"): "Add Variable" on row 9 with the
    // name box empty; then Ctrl+S.
    ASSERT_TRUE(run.Start("frame 4\nclick properties 225 75\nframe 6\ndrop properties " + bad.string() +
                          "\nframe 8\ndrop properties " + master.string() +
                          "\nframe 10\ndump banks\nframe 11\nclick properties 275 75\nframe 13\n"
                          "click properties 75 237\nframe 15\nkey press ctrl S\nframe 17\nmark saved\n"));
    ProgramRunner& runner = run.Runner();
    JsonValue banks;
    ASSERT_TRUE(run.WaitForDump("banks", banks)) << runner.Output() << runner.Errors();
    EXPECT_NE(WidgetWithText(banks, "Master"), nullptr) << "the listed bank";
    EXPECT_EQ(WidgetWithText(banks, "Bad"), nullptr);
    EXPECT_EQ(WidgetWithText(banks, "Master Bank"), nullptr);
    ASSERT_TRUE(runner.WaitForOutput("[script] saved\n")) << runner.Output();
    for (const char* line :
         {"[editor red] Error: Bad.bank did not load as a sound bank, so it was not added. Its copy in "
          "Resources/Banks was removed.\n",
          "[editor yellow] The bank Master Bank.bank is loaded already, as Master: it was not added again.\n",
          "[editor red] Error: A new sound variable needs a name.\n"})
        EXPECT_NE(runner.Output().find(line), std::string::npos) << line << runner.Output();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
    EXPECT_FALSE(std::filesystem::exists(run.Folder() / "Resources/Banks/Bad.bank"));
    EXPECT_TRUE(std::filesystem::exists(master));
    EXPECT_EQ(ReadText(run.Config() / "Banks.json"), banksFile);
    EXPECT_EQ(ReadText(run.Config() / "Global Vars.json"), variablesFile);
}
