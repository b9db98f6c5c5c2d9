// The cheats page in the running editor: its layout, the checks of "Save Cheat" (key, name, line breaks), the
// overwrite question, "Edit" and "Delete", and the cheat script that outlasts the run: a later run's editor
// lists the cheats written before and keeps them, and a deleted cheat leaves the script at once.
#include "EditorUI/Properties/CheatsCreator.h"

#include "Core/CheatCreator.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/ExportTab.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "support/EditorSession.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/WidgetLookup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace KestrinEngine {
namespace {

using KestrinTest::FindNamed;
using KestrinTest::FindShowing;
using KestrinTest::NewestLine;
using KestrinTest::ShownText;

const char* const ScriptFolder = "Resources/Scripts/Components";

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

class CheatsPageTest : public KestrinTest::EditorSession {
protected:
    void SetUp() override
    {
        EditorSession::SetUp();
        std::filesystem::create_directories(folder_ / ScriptFolder);
        std::filesystem::copy_file(KestrinTest::ScopedWorkingDirectory::SourceRoot() / ScriptFolder /
                                       "CheatTemplate.lua",
                                   folder_ / ScriptFolder / "CheatTemplate.lua");
        environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    }

    void StartOnThePage()
    {
        ASSERT_NO_FATAL_FAILURE(Start());
        RunFrame();
        Properties().currentTab_ = EditorPropertiesWindow::ExportTab;
        ShowCheatsPageCall(editor_->Context());
        RunFrame();
    }

    EditorPropertiesWindow& Properties() const { return *editor_->Context().propertiesWindow; }
    const WidgetList& List() const { return Properties().exportList_; }
    std::string Script() const { return ReadText(folder_ / ScriptFolder / "CheatScript.lua"); }
    std::string Newest() const
    {
        return NewestLine(editor_->Context()) ? NewestLine(editor_->Context())->Text() : std::string();
    }

    EditorTextInput& Box(const std::string& name) const
    {
        auto* box = static_cast<EditorTextInput*>(FindNamed(List(), EditorUI::TextInputKind, name));
        EXPECT_NE(box, nullptr) << name;
        return *box;
    }
    EditorChooserButton& KeyChooser() const
    {
        return *static_cast<EditorChooserButton*>(FindNamed(List(), EditorUI::ChooserButtonKind, "Key Name"));
    }

    // Fills the page's widgets and presses "Save Cheat"; the page is rebuilt at the next frame.
    void Save(const std::string& line, const std::string& key, const std::string& name)
    {
        Box("Cheat Name 1").SetValue(line.substr(0, std::min<std::size_t>(line.size(), 45)));
        Box("Cheat Name 2").SetValue(line.size() > 45 ? line.substr(45, 45) : std::string());
        Box("Cheat Name 3").SetValue(line.size() > 90 ? line.substr(90) : std::string());
        KeyChooser().SelectOption(false, key);
        Box("Command Name").SetValue(name);
        FindShowing(List(), "Save Cheat")->Activate();
        RunFrame();
    }

    const std::vector<std::unique_ptr<Cheat>>& Cheats() const { return engine_->GetCheatCreator()->GetCheats(); }

    // The "Edit" or "Delete" button of the cheat's row.
    void PressOnRow(const std::string& text, const std::string& cheat)
    {
        for (EditorUI* widget : List()) {
            if (widget->Type() == EditorUI::ButtonKind && widget->GetName() == cheat && ShownText(*widget) == text) {
                widget->Activate();
                return;
            }
        }
        FAIL() << "no " << text << " for " << cheat;
    }
};

TEST_F(CheatsPageTest, AFreshPageAndItsLayout)
{
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(Properties().GetWindow(), &w, &h);
    const int u = h / 25;
    EXPECT_EQ(KeyChooser().GetSelectedText(), "Unknown");
    EXPECT_EQ(KeyChooser().options_.size(), engine_->Input().KeyNames().size());
    EXPECT_EQ(KeyChooser().Position(), glm::vec2(w / 2, 15 * u));
    EXPECT_EQ(Box("Cheat Name 2").Position(), glm::vec2(0, 13 * u));
    EXPECT_EQ(Box("Cheat Name 2").Size(), glm::vec2(w, u));
    EXPECT_EQ(FindShowing(List(), "Save Cheat")->Position(), glm::vec2(0, 17 * u));
    EXPECT_EQ(FindShowing(List(), "Cheats Creator")->Size(), glm::vec2(w / 2, 2 * u));
    EXPECT_EQ(Properties().rowCount_, 22);

    // The key stays "Unknown" until one is chosen.
    Save("print(1)", "Unknown", "One");
    EXPECT_EQ(Newest(), "Error: Key name cannot be empty.");
    EXPECT_EQ(NewestLine(editor_->Context())->Colour(), EditorColours::Red);
    EXPECT_TRUE(Cheats().empty());
    EXPECT_FALSE(std::filesystem::exists(folder_ / ScriptFolder / "CheatScript.lua"));
}

// The name loses its spaces and must then be an identifier; the line loses its line breaks.
TEST_F(CheatsPageTest, NamesMustBeIdentifiersAndLinesLoseTheirBreaks)
{
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    for (const char* refused : {"9lives", "god-mode", "../../x", "a.b"}) {
        Save("print(1)", "G", refused);
        EXPECT_EQ(NewestLine(editor_->Context())->Colour(), EditorColours::Red) << refused;
        EXPECT_NE(Newest().find("is no cheat name"), std::string::npos) << refused;
    }
    // Keys that scripts cannot read would stop every cheat of the script.
    for (const char* key : {"Delete", "Home", "PageDown"}) {
        Save("print(1)", key, "Fine");
        EXPECT_EQ(Newest(), std::string("Error: Scripts cannot read the key ") + key + "; choose another.");
    }
    Save("print(1)", "G", "   ");
    EXPECT_EQ(Newest(), "Error: Command cannot be empty");
    EXPECT_TRUE(Cheats().empty());

    Save("print(1)\nprint(2)\r\n", "G", "god mode");
    ASSERT_EQ(Cheats().size(), 1u);
    EXPECT_EQ(Cheats()[0]->name, "godmode");
    EXPECT_EQ(Cheats()[0]->command, "print(1)print(2)");
    EXPECT_EQ(Newest(), "Created Cheat");
    EXPECT_NE(Script().find("cangodmode = true"), std::string::npos) << Script();
}

// One key fires one cheat: a key another cheat uses is refused in red (the cheat of the same name may keep
// its own); a key of the game's controls is taken with a yellow warning that names who reads it.
TEST_F(CheatsPageTest, AKeyOfAnotherCheatIsRefusedAndAControlKeyWarned)
{
    std::filesystem::create_directories(folder_ / ScriptFolder);
    std::ofstream(folder_ / ScriptFolder / "PlayerController.lua") << "if input:KeyDown(Keys[\"A\"]) then end\n";
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    const struct {
        const char* line;
        const char* key;
        const char* name;
        const char* said;
        int colour;
        std::size_t cheats;
    } steps[] = {
        {"a()", "G", "First", "Created Cheat", EditorColours::Green, 1},
        {"b()", "G", "Second", "Error: The cheat First already uses the key G; choose another.", EditorColours::Red, 1},
        {"a2()", "G", "First", "Overwrote Cheat", EditorColours::Green, 1},
        {"c()", "A", "Left",
         "Warning: A is one of the game's controls (read by PlayerController.lua): the cheat also fires whenever "
         "it is pressed for that.",
         EditorColours::Yellow, 2},
        {"d()", "A", "Again", "Error: The cheat Left already uses the key A; choose another.", EditorColours::Red, 2},
        {"e()", "F1", "Shot",
         "Warning: F1 is one of the game's controls (the game takes a screenshot with it): the cheat also fires "
         "whenever it is pressed for that.",
         EditorColours::Yellow, 3},
    };
    for (const auto& step : steps) {
        Save(step.line, step.key, step.name);
        EXPECT_EQ(Newest(), step.said) << step.name;
        EXPECT_EQ(NewestLine(editor_->Context())->Colour(), step.colour) << step.name;
        EXPECT_EQ(Cheats().size(), step.cheats) << step.name;
    }
    // The script checks each key once.
    EXPECT_EQ(Script().find("Keys.G) and canSecond"), std::string::npos) << Script();
    EXPECT_EQ(Script().find("Keys.A) and canAgain"), std::string::npos) << Script();
    EXPECT_NE(Script().find("Keys.A) and canLeft"), std::string::npos) << Script();
}

// "Jump High" and then "JumpHigh" are the same cheat: the second save asks, and only Yes overwrites.
TEST_F(CheatsPageTest, SavingANameThatExistsAsksBeforeOverwriting)
{
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    Save("Jump(10)", "J", "Jump High");
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "no");
    Save("Jump(99)", "K", "JumpHigh");
    ASSERT_EQ(Cheats().size(), 1u);
    EXPECT_EQ(Cheats()[0]->command, "Jump(10)");
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    Save("Jump(99)", "K", "JumpHigh");
    ASSERT_EQ(Cheats().size(), 1u);
    EXPECT_EQ(Cheats()[0]->command, "Jump(99)");
    EXPECT_EQ(Cheats()[0]->key, "K");
    EXPECT_EQ(Newest(), "Overwrote Cheat");
    EXPECT_NE(Script().find("KeyTriggered(Keys.K) and canJumpHigh"), std::string::npos) << Script();
}

// Each cheat takes four rows from row 22; "Edit" shows a long line in parts of 45 characters, which a save
// joins again.
TEST_F(CheatsPageTest, CheatRowsAndEditingALongLine)
{
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    std::string line = "print(\"";
    while (line.size() < 98)
        line += static_cast<char>('a' + line.size() % 26);
    line += "\")";
    ASSERT_EQ(line.size(), 100u);
    Save(line, "L", "Long");
    Save("print(2)", "S", "Short");
    EXPECT_EQ(Properties().rowCount_, 30);
    const EditorUI* command = FindShowing(List(), "print(2)");
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->row_, 26);
    EXPECT_EQ(command->GetName(), "Short");
    EXPECT_EQ(command->GetTag(), "S");
    EXPECT_EQ(FindShowing(List(), "Long", 0)->row_, 24);

    PressOnRow("Edit", "Long");
    EXPECT_EQ(Box("Cheat Name 1").GetText(), line.substr(0, 45));
    EXPECT_EQ(Box("Cheat Name 2").GetText(), line.substr(45, 45));
    EXPECT_EQ(Box("Cheat Name 3").GetText(), line.substr(90));
    EXPECT_EQ(KeyChooser().GetSelectedText(), "L");
    EXPECT_EQ(Box("Command Name").GetText(), "Long");
    FindShowing(List(), "Save Cheat")->Activate();
    RunFrame();
    ASSERT_EQ(Cheats().size(), 2u);
    EXPECT_EQ(Cheats()[0]->command, line);
}

// "Edit" then "Save Cheat" keeps a cheat's whole line, however long, also one read back from the script of an
// earlier run: the third box holds everything after the first 90 characters.
TEST_F(CheatsPageTest, EditingAndSavingKeepsTheWholeLine)
{
    const auto lineOf = [](std::size_t length) {
        std::string line = "print(\"";
        while (line.size() + 2 < length)
            line += static_cast<char>('a' + line.size() % 26);
        return line + "\")";
    };
    const std::string quoted = "Kestrin:ExecuteLuaString(\"print(\\\"" + std::string(160, 'q') + "\\\")\")";
    {
        CheatCreator earlier(folder_ / ScriptFolder);
        ASSERT_TRUE(earlier.AddCheat(quoted, "R", "ReadBack"));
        ASSERT_EQ(earlier.WriteCheatScript(), GeneratorResult::Created);
    }
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    // Each cheat on a key of its own: a key fires one cheat.
    const struct {
        const char* name;
        std::string line;
        const char* key;
    } cases[] = {{"ReadBack", quoted, "R"},     {"Exactly90", lineOf(90), "L"}, {"Exactly135", lineOf(135), "M"},
                 {"Just136", lineOf(136), "N"}, {"Long300", lineOf(300), "O"},  {"Short", "go()", "P"}};
    for (const auto& c : cases)
        if (std::string(c.name) != "ReadBack")
            Save(c.line, c.key, c.name);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PressOnRow("Edit", c.name);
        EXPECT_EQ(Box("Cheat Name 1").GetText() + Box("Cheat Name 2").GetText() + Box("Cheat Name 3").GetText(),
                  c.line);
        EXPECT_EQ(Box("Cheat Name 2").GetText(), c.line.size() > 45 ? c.line.substr(45, 45) : std::string());
        FindShowing(List(), "Save Cheat")->Activate();
        RunFrame();
        ASSERT_NE(engine_->GetCheatCreator()->FindCheat(c.name), nullptr);
        EXPECT_EQ(engine_->GetCheatCreator()->FindCheat(c.name)->command, c.line);
    }
    // The script holds every line whole and reads back the same.
    CheatCreator later(folder_ / ScriptFolder);
    ASSERT_EQ(later.ReadCheatScript(), std::size(cases));
    for (const auto& c : cases)
        EXPECT_EQ(later.FindCheat(c.name)->command, c.line) << c.name;
}

// A CheatScript.lua that the cheats creator did not write stays, and the list with it, unless the user lets
// "Save Cheat" replace it.
TEST_F(CheatsPageTest, AHandMadeCheatScriptIsReplacedOnlyAfterAYes)
{
    const std::string mine = "-- my own CheatScript\nprint('mine')\n";
    std::ofstream(folder_ / ScriptFolder / "CheatScript.lua", std::ios::binary) << mine;
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes;Replace File=no");
    Save("go()", "G", "Go");
    EXPECT_EQ(Newest(), "Kept Resources/Scripts/Components/CheatScript.lua: the cheats were not changed.");
    EXPECT_EQ(NewestLine(editor_->Context())->Colour(), EditorColours::White);
    EXPECT_TRUE(Cheats().empty());
    EXPECT_EQ(Script(), mine);

    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    Save("go()", "G", "Go");
    EXPECT_EQ(Newest(), "Created Cheat");
    EXPECT_NE(Script().find("canGo = true"), std::string::npos) << Script();
}

// Deleting the first of three lists the others as third, second, and takes the cheat out of the script at
// once.
TEST_F(CheatsPageTest, DeletingACheatTakesItOutOfTheScript)
{
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    Save("one()", "A", "First");
    Save("two()", "B", "Second");
    Save("three()", "C", "Third");
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "no");
    PressOnRow("Delete", "First");
    EXPECT_EQ(Cheats().size(), 3u);
    environment_.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    PressOnRow("Delete", "First");
    RunFrame();
    ASSERT_EQ(Cheats().size(), 2u);
    EXPECT_EQ(Cheats()[0]->name, "Third");
    EXPECT_EQ(Cheats()[1]->name, "Second");
    EXPECT_EQ(FindShowing(List(), "three()")->row_, 22);
    EXPECT_EQ(Script().find("canFirst"), std::string::npos) << Script();
    EXPECT_NE(Script().find("canSecond"), std::string::npos) << Script();
}

// The cheats a run wrote are listed by the next run's page, and that run's first save keeps them.
TEST_F(CheatsPageTest, CheatsOfAnEarlierRunAreListedAndKept)
{
    {
        CheatCreator earlier(folder_ / ScriptFolder);
        ASSERT_TRUE(earlier.AddCheat("Kestrin:SkipToEnd()", "F", "Skip"));
        ASSERT_TRUE(earlier.AddCheat("print(\"hi\")", "H", "Greet"));
        ASSERT_EQ(earlier.WriteCheatScript(), GeneratorResult::Created);
    }
    ASSERT_NO_FATAL_FAILURE(StartOnThePage());
    EXPECT_NE(FindShowing(List(), "Kestrin:SkipToEnd()"), nullptr);
    EXPECT_NE(FindShowing(List(), "print(\"hi\")"), nullptr);
    EXPECT_EQ(Properties().rowCount_, 30);

    Save("print(3)", "T", "Third");
    const std::string script = Script();
    for (const char* cheat : {"canSkip", "canGreet", "canThird"})
        EXPECT_NE(script.find(cheat), std::string::npos) << cheat << "\n" << script;
    EXPECT_EQ(Cheats().size(), 3u);
}

} // namespace
} // namespace KestrinEngine
