// Writing files in one step: a file the user locked is never replaced, whoever runs the program, and a file
// that is replaced keeps its permission bits.
#include "Platform/OS/AtomicFileWriter.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

namespace KestrinEngine::Platform {
namespace {

mode_t ModeOf(const std::filesystem::path& path)
{
    struct stat status { };
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(AtomicFileWriter, LockedFilesStayAndReplacedFilesKeepTheirMode)
{
    struct Case {
        mode_t mode;
        bool replaced;
    };
    // The modes are judged as they stand, so that a file locked with chmod 444 stays locked under root too.
    const Case cases[] = {
        {0444, false}, {0400, false}, {0440, false}, {0555, false},
        {0644, true},  {0600, true},  {0664, true},  {0755, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode));
        KestrinTest::TemporaryFolder folder;
        const std::filesystem::path target = folder.Write("Level - Main Menu.json", "before");
        ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
        EXPECT_EQ(IsLockedFile(target), !c.replaced);

        {
            AtomicFileWriter writer(target);
            EXPECT_TRUE(writer.Write("after"));
            EXPECT_EQ(writer.Commit(), c.replaced);
            if (!c.replaced) {
                EXPECT_EQ(writer.Error(), target.string() + " is read-only: it was not replaced");
            }
        }
        EXPECT_EQ(folder.Read(target), c.replaced ? "after" : "before");
        EXPECT_EQ(ModeOf(target), c.mode);
        EXPECT_FALSE(std::filesystem::exists(target.string() + ".tmp"));
    }
}

TEST(AtomicFileWriter, ANewFileIsWrittenAndAFolderIsNoLockedFile)
{
    KestrinTest::TemporaryFolder folder;
    const std::filesystem::path target = folder / "Kits.kit";
    EXPECT_FALSE(IsLockedFile(target));
    AtomicFileWriter writer(target);
    EXPECT_TRUE(writer.Write("{}"));
    EXPECT_TRUE(writer.Commit());
    EXPECT_EQ(folder.Read(target), "{}");
    EXPECT_FALSE(IsLockedFile(folder.Path()));
}

} // namespace
} // namespace KestrinEngine::Platform
