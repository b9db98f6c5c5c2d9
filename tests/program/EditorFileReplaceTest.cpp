// Whole-program runs of the editor's commands that write files a designer may already have: the real Idrazel
// with -editor on a copy of the bundled project, driven through the back window's menus by an event script,
// and observed through the files and the echoed message lines.
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <string>

using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;

// "Create Lua Component" with the name of the player's script, confirmed, then "Create Complaint" over a drafted
// complaint: both ask before replacing, a headless run answers No there, and both files stay as they were.
TEST(EditorFileReplace, AnsweredNoTheScriptAndTheDraftedComplaintStay)
{
    EditorProgramRun run;
    const std::filesystem::path folder = run.Runner().WorkingFolder();
    const std::filesystem::path script = folder / "Resources/Scripts/Components/PlayerController.lua";
    const std::string player = EditorProgramRun::ReadText(script);
    ASSERT_GT(player.size(), 1000u);
    EditorProgramRun::Write(folder / "Complaint.txt", "To: \nFrom: \nSubject: Complaint\n\nThe rope is too short.");
    // A back window 1900 wide: its bar's unit u is 95 pixels, the rows 29 high.
    EditorProgramRun::Write(run.Config() / "Window - Back Window.winPref",
                            EditorProgramRun::WindowPreferences("Back Window", 0, 0, 1900, 1000));
    // Yes to "Are you sure you want to create this file?", the default (No) to every "Replace File".
    run.Runner().SetEnvironment("KESTRIN_MESSAGE_BOX_ANSWER", "Create Lua Component=yes");
    const std::string events = EditorProgramRun::Click("back", 665, 14, 5) + // "Create Component" at 6u
                               EditorProgramRun::Click("back", 1200, 14, 8) + // the "Lua" box at 12u
                               "frame 10\ntext back PlayerController\n" +
                               EditorProgramRun::Click("back", 997, 14, 12) + // "Create Lua Component" at 9u
                               EditorProgramRun::Click("back", 95, 14, 15) + // "Nevermind"
                               EditorProgramRun::Click("back", 855, 14, 18) + // "Log Complaint" at 8u
                               EditorProgramRun::Click("back", 285, 14, 21) + // "Create Complaint" at 2u
                               "frame 24\nquit\n";
    ASSERT_TRUE(run.Start(events));
    KestrinTest::ProgramRunner& runner = run.Runner();
    ExpectCleanExit(runner.Wait(), runner);
    const std::string& output = runner.Output();

    EXPECT_NE(output.find("Create Lua Component: Are you sure you want to create this file? [answered Yes]"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("Replace File: The file Resources/Scripts/Components/PlayerController.lua already exists. "
                          "Replace it? [answered No]"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("[editor white] Kept the existing files of PlayerController: nothing was created.\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("[editor green] Created PlayerController"), std::string::npos) << output;
    EXPECT_EQ(EditorProgramRun::ReadText(script), player);

    EXPECT_NE(output.find("Replace File: The file Complaint.txt already exists. Replace it? [answered No]"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("[editor white] Kept the drafted complaint in Complaint.txt.\n"), std::string::npos)
        << output;
    EXPECT_EQ(EditorProgramRun::ReadText(folder / "Complaint.txt"),
              "To: \nFrom: \nSubject: Complaint\n\nThe rope is too short.");
}
