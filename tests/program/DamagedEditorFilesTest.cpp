// Whole-program editor runs on damaged start-up files that once killed the editor: a master bank nested a
// hundred thousand levels deep, and window preferences asking for a window larger than any display. The
// editor starts, says what is wrong with each file, keeps its windows on the display and stays alive.
#include "Platform/Json/JsonValue.h"
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using KestrinEngine::Platform::JsonValue;
using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;

TEST(DamagedEditorFiles, TheEditorStartsSaysWhatIsDamagedAndStaysAlive)
{
    EditorProgramRun run;
    const std::filesystem::path bank = run.Runner().WorkingFolder() / "Resources/Banks/Master Bank.bank";
    std::string text = EditorProgramRun::ReadText(bank);
    ASSERT_NE(text.find(':'), std::string::npos);
    text.insert(text.find(':') + 1, std::string(100000, '['));
    EditorProgramRun::Write(bank, text);
    EditorProgramRun::Write(run.Config() / "Window - Properties Window.winPref",
                            EditorProgramRun::WindowPreferences("Properties Window", 100000, 100000, 100000, 100000));
    ASSERT_TRUE(run.Start("frame 3\ndump started\nframe 20\ndump alive\n"));
    KestrinTest::ProgramRunner& runner = run.Runner();
    JsonValue dump;
    ASSERT_TRUE(run.WaitForDump("started", dump)) << runner.Output() << runner.Errors();
    for (const std::string line :
         {"ERROR: Sound bank Resources/Banks/Master Bank.bank failed to load: ",
          " (not JSON: arrays and objects nest deeper than 256 levels at byte ",
          "WARNING: The window preferences Resources/Config/Window - Properties Window.winPref place the window at "
          "100000, 100000 with the size 100000 by 100000, outside the display's usable area ("})
        EXPECT_NE(runner.Output().find(line), std::string::npos) << line << "\n" << runner.Output();
    const JsonValue* properties = KestrinTest::FindDumpWindow(dump, "properties");
    ASSERT_NE(properties, nullptr);
    const JsonValue::Array& rect = properties->GetObject().at("rect").GetArray();
    ASSERT_EQ(rect.size(), 4u);
    EXPECT_LE(rect[2].GetInteger(), 1920);
    EXPECT_LE(rect[3].GetInteger(), 1080);
    ASSERT_TRUE(run.WaitForDump("alive", dump)) << runner.Output() << runner.Errors();
    runner.Terminate();
    ExpectCleanExit(runner.Wait(), runner);
}
