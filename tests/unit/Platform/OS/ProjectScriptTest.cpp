// The project's version-control scripts: only an executable file of the working directory is started, with
// no arguments, and nobody waits for it; asked later, the process tells how it ended.
#include "Platform/OS/ProjectScript.h"

#include "Platform/OS/Process.h"

#include "support/Eventually.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <sys/stat.h>

using namespace KestrinEngine::Platform;
using KestrinTest::Eventually;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

// Runs small shell scripts from a temporary folder that has been made the working directory, and
// checks RunProjectScript's answer and the end that PollProcess reports later. Nobody waits for a
// script, so the tests watch for its files and its end through Eventually. The start result has to
// be asserted first, because the process in it is only worth polling once a script was started.
TEST(ProjectScript, StartsAnExecutableScriptOfTheWorkingDirectory)
{
    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder(folder.Path());
    // The script writes its argument count to committed.part and then renames it, so once
    // committed exists its content is complete. Writing straight to committed would let the test
    // read an empty file.
    const auto script =
        folder.Write("SVN Commit.sh", "#!/bin/sh\necho \"$#\" > committed.part\nmv committed.part committed\n");
    chmod(script.c_str(), 0755);
    const ProjectScriptStart start = RunProjectScript("SVN Commit.sh");
    ASSERT_EQ(start.result, ProjectScriptResult::Started);
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(folder / "committed"); }));
    EXPECT_EQ(folder.Read("committed"), "0\n");
    std::optional<ProcessEnd> end;
    // The lambda stores the answer that ends the wait, so the check below needs no further poll.
    ASSERT_TRUE(Eventually([&] { return (end = PollProcess(start.process)).has_value(); }));
    EXPECT_TRUE(end->Succeeded());
}

// Each way a script can end, as PollProcess reports it once the script has ended; while it runs, nothing.
TEST(ProjectScript, TheEndOfAScriptTellsItsStatusOrSignal)
{
    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder(folder.Path());
    const struct {
        const char* body;
        ProcessEnd::Kind kind;
        int code;
    } cases[] = {
        {"exit 0", ProcessEnd::Kind::Exited, 0},
        {"exit 3", ProcessEnd::Kind::Exited, 3},
        {"kill -TERM $$", ProcessEnd::Kind::Signalled, SIGTERM},
    };
    for (const auto& c : cases) {
        // A go file left by the previous case would let this script end at once, and the check
        // that it is still running would fail.
        std::filesystem::remove(folder / "go");
        const auto script = folder.Write("SVN Pull.sh", std::string("#!/bin/sh\nwhile [ ! -e go ]; do sleep 0.02; done\n") +
                                                            c.body + "\n");
        chmod(script.c_str(), 0755);
        const ProjectScriptStart start = RunProjectScript("SVN Pull.sh");
        ASSERT_EQ(start.result, ProjectScriptResult::Started) << c.body;
        // This poll must come back empty at once: the script loops until go exists, and go is
        // written on the next line.
        EXPECT_FALSE(PollProcess(start.process).has_value()) << "still waiting: " << c.body;
        folder.Write("go", "");
        std::optional<ProcessEnd> end;
        ASSERT_TRUE(Eventually([&] { return (end = PollProcess(start.process)).has_value(); })) << c.body;
        EXPECT_EQ(end->kind, c.kind) << c.body;
        EXPECT_EQ(end->code, c.code) << c.body;
        // Success means a normal exit with code 0, so "exit 3" and the death by SIGTERM both count
        // as failures.
        EXPECT_EQ(end->Succeeded(), c.code == 0 && c.kind == ProcessEnd::Kind::Exited) << c.body;
    }
}

TEST(ProjectScript, AMissingOrPlainFileIsNotStarted)
{
    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder(folder.Path());
    folder.Write("SVN Pull.sh", "#!/bin/sh\ntouch pulled\n");
    std::filesystem::create_directory(folder / "folder.sh");
    // In order: a file without the execute bit, an absent file, a folder, a path leading out of
    // the working directory and an empty name.
    for (const char* name : {"SVN Pull.sh", "SVN Commit.sh", "folder.sh", "../SVN Pull.sh", ""}) {
        EXPECT_EQ(RunProjectScript(name).result, ProjectScriptResult::Missing) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "pulled"));
}
