// The project's version-control scripts: only an executable file of the working directory is started, with
// no arguments, and nobody waits for it.
#include "Platform/OS/ProjectScript.h"

#include "support/Eventually.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace KestrinEngine::Platform;
using KestrinTest::Eventually;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

TEST(ProjectScript, StartsAnExecutableScriptOfTheWorkingDirectory)
{
    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder(folder.Path());
    const auto script =
        folder.Write("SVN Commit.sh", "#!/bin/sh\necho \"$#\" > committed.part\nmv committed.part committed\n");
    chmod(script.c_str(), 0755);
    EXPECT_EQ(RunProjectScript("SVN Commit.sh"), ProjectScriptResult::Started);
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(folder / "committed"); }));
    EXPECT_EQ(folder.Read("committed"), "0\n");
}

TEST(ProjectScript, AMissingOrPlainFileIsNotStarted)
{
    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder(folder.Path());
    folder.Write("SVN Pull.sh", "#!/bin/sh\ntouch pulled\n");
    std::filesystem::create_directory(folder / "folder.sh");
    for (const char* name : {"SVN Pull.sh", "SVN Commit.sh", "folder.sh", "../SVN Pull.sh", ""}) {
        EXPECT_EQ(RunProjectScript(name), ProjectScriptResult::Missing) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "pulled"));
}
