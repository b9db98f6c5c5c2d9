// The login name made safe as one folder name.
#include "Platform/OS/LoginName.h"

#include <gtest/gtest.h>

using namespace KestrinEngine::Platform;

// Checks that any login name becomes a usable single folder name, and that cleaning a clean name
// again changes nothing.
TEST(LoginName, NamesAreMadeSafeAsOneFolder)
{
    // Replacement works byte by byte: the two UTF-8 bytes of an accented letter give two
    // underscores. In ".." only the leading dot changes.
    const struct {
        std::string name;
        const char* safe;
    } cases[] = {
        {"edrix", "edrix"},
        {"Ed Rix", "Ed_Rix"},
        {"a/b\\c", "a_b_c"},
        {"..", "_."},
        {".hidden", "_hidden"},
        {"", "user"},
        {"x\ny", "x_y"},
        {"d\xc3\xa9j\xc3\xa0", "d__j__"},
        {std::string(80, 'a'), nullptr},
    };
    for (const auto& c : cases) {
        const std::string safe = MakeSafeFolderName(c.name, "user");
        // The null entry marks the 80-letter name, which is cut to 64.
        if (c.safe)
            EXPECT_EQ(safe, c.safe) << c.name;
        else
            EXPECT_EQ(safe, std::string(64, 'a'));
    }
}

TEST(LoginName, TheRunningUsersNameIsSafe)
{
    const std::string name = GetSafeLoginName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(name, MakeSafeFolderName(name, "user"));
}
