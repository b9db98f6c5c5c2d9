// Whole-program editor runs on a level file that does not parse: the editor shows an empty level, a Square is
// dragged in from the quick bar and Ctrl+S pressed. Unless the user says yes to replacing it, the damaged
// file keeps every byte and the message window says why it was not saved.
#include "Platform/Json/JsonValue.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <string>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;

namespace {

// The bundled quick bar's first button is the kit "Default"'s Square (10 .. 82 high, 105 .. 158 wide); it is
// dragged up over the middle of the game view and released there, then the project is saved.
const char* const DragSquareAndSave = "frame 3\ndown quick 130 40\nframe 6\nmotion quick -5 -365\nframe 8\n"
                                      "up quick -5 -365\nframe 10\nkey press ctrl S\nframe 12\nmark saved\n";

// The bundled main menu with the comma after its first object's name taken out.
std::string DamagedMainMenu(const std::string& intact)
{
    const std::string comma = "\"~~Name\": \"MenuBackground\",";
    const std::size_t at = intact.find(comma);
    if (at == std::string::npos)
        return std::string();
    std::string damaged = intact;
    damaged.erase(at + comma.size() - 1, 1);
    return damaged;
}

} // namespace

TEST(EditorRejectedFile, CtrlSKeepsALevelThatFailedToParseUnlessTheUserAgrees)
{
    struct Case {
        const char* answer; // KESTRIN_MESSAGE_BOX_ANSWER
        bool replaced;
    };
    for (const Case& c : {Case{"no", false}, Case{"yes", true}}) {
        EditorProgramRun run;
        const auto level = run.Config() / "Level - Main Menu.json";
        const std::string damaged = DamagedMainMenu(EditorProgramRun::ReadText(level));
        ASSERT_FALSE(damaged.empty()) << "the bundled main menu changed";
        EditorProgramRun::Write(level, damaged);
        run.Runner().SetEnvironment("KESTRIN_MESSAGE_BOX_ANSWER", c.answer);
        ASSERT_TRUE(run.Start(DragSquareAndSave));
        auto& runner = run.Runner();
        ASSERT_TRUE(runner.WaitForOutput("[script] saved\n")) << c.answer << runner.Output() << runner.Errors();
        const std::string& output = runner.Output();
        EXPECT_NE(output.find("Level Resources/Config/Level - Main Menu.json failed to parse"), std::string::npos)
            << output;
        EXPECT_NE(output.find("Replace a damaged file?: Resources/Config/Level - Main Menu.json could not be read"),
                  std::string::npos)
            << output;
        const std::string refusal = "[editor red] Error: Level not saved: Resources/Config/Level - Main Menu.json "
                                    "could not be read and is kept as it is.\n";
        if (c.replaced) {
            EXPECT_EQ(output.find(refusal), std::string::npos) << output;
            EXPECT_NE(output.find("[editor white] Saved: Level\n"), std::string::npos) << output;
            JsonValue saved;
            ASSERT_NO_THROW(saved.LoadFromFile(level)) << EditorProgramRun::ReadText(level);
            EXPECT_NE(KestrinTest::FindSavedObject(saved, "Square"), nullptr) << EditorProgramRun::ReadText(level);
        } else {
            EXPECT_NE(output.find(refusal), std::string::npos) << output;
            EXPECT_EQ(output.find("[editor white] Saved: Level\n"), std::string::npos) << output;
            EXPECT_EQ(EditorProgramRun::ReadText(level), damaged);
        }
        runner.Terminate();
        ExpectCleanExit(runner.Wait(), runner);
    }
}
