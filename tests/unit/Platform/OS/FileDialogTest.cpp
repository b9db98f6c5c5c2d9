// The file-open dialog: the test answer, a headless run, and zenity's answer and cancel.
#include "Platform/OS/FileDialog.h"

#include "Core/ScopedMessageSink.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace KestrinEngine::Platform;
using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

// Steers ChooseFileToOpen through environment variables alone and checks the path it returns, or
// that it returns none. An answer in KESTRIN_FILE_DIALOG_ANSWER stands in for the user; the other
// tests unset it, so that KESTRIN_HEADLESS and the display variables decide whether a dialog runs.
// There a shell script called zenity, placed first on PATH, plays the dialog and leaves its traces
// in the folder named by RECORD_DIR.
TEST(FileDialog, TheTestAnswerStandsInForTheDialog)
{
    ScopedEnvironment environment;
    environment.Set("KESTRIN_FILE_DIALOG_ANSWER", "/home/alice/Projects/Config/Project.proj");
    EXPECT_EQ(ChooseFileToOpen("Load"), "/home/alice/Projects/Config/Project.proj");
    environment.Set("KESTRIN_FILE_DIALOG_ANSWER", "");
    EXPECT_EQ(ChooseFileToOpen("Load"), std::nullopt);
}

TEST(FileDialog, AHeadlessRunShowsNone)
{
    TemporaryFolder folder;
    // The script leaves a file called shown as soon as it runs, so the check below tells a dialog
    // that never started from one whose answer was dropped.
    const auto zenity = folder.Write("zenity", "#!/bin/sh\ntouch \"$RECORD_DIR/shown\"\necho /chosen\n");
    chmod(zenity.c_str(), 0755);
    ScopedEnvironment environment;
    environment.Set("KESTRIN_FILE_DIALOG_ANSWER", std::nullopt);
    environment.Set("KESTRIN_HEADLESS", "1");
    environment.Set("RECORD_DIR", folder.Path().string());
    environment.Set("PATH", folder.Path().string() + ":/usr/bin:/bin");
    EXPECT_EQ(ChooseFileToOpen("Load"), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(folder / "shown"));
}

TEST(FileDialog, ZenityChoosesOrCancels)
{
    TemporaryFolder folder;
    // Records its arguments one per line before it looks for the cancel file, then either exits
    // with 1 or prints a path with spaces in it.
    const auto zenity = folder.Write("zenity", "#!/bin/sh\n"
                                               "printf '%s\\n' \"$@\" > \"$RECORD_DIR/args\"\n"
                                               "[ -f \"$RECORD_DIR/cancel\" ] && exit 1\n"
                                               "echo '/home/alice/My Levels/Level - Cave.json'\n");
    chmod(zenity.c_str(), 0755);
    ScopedEnvironment environment;
    environment.Set("KESTRIN_FILE_DIALOG_ANSWER", std::nullopt);
    environment.Set("KESTRIN_HEADLESS", "0");
    // A dummy or offscreen SDL driver, or a missing display, would also count as headless and keep
    // the script from running.
    environment.Set("SDL_VIDEODRIVER", std::nullopt);
    environment.Set("DISPLAY", ":99");
    environment.Set("RECORD_DIR", folder.Path().string());
    environment.Set("PATH", folder.Path().string() + ":/usr/bin:/bin");

    EXPECT_EQ(ChooseFileToOpen("Load a project"), "/home/alice/My Levels/Level - Cave.json");
    EXPECT_EQ(folder.Read("args"), "--file-selection\n--title=Load a project\n");
    // The file's presence alone makes the next run of the script exit with 1, as a cancelled
    // dialog does.
    folder.Write("cancel", "");
    EXPECT_EQ(ChooseFileToOpen("Load a project"), std::nullopt);

    // Without zenity nothing is chosen, and the user is told why.
    environment.Set("PATH", "/nonexistent");
    // Created only here, so the list compared below holds just the message of the last call.
    KestrinEngine::ScopedMessageSink messages;
    EXPECT_EQ(ChooseFileToOpen("Load a project"), std::nullopt);
    const std::pair<std::string, int> reported{
        "The file dialog \"Load a project\" could not be shown: zenity is not installed", KestrinEngine::Error};
    EXPECT_EQ(messages.Messages(), (std::vector<std::pair<std::string, int>>{reported}));
}
