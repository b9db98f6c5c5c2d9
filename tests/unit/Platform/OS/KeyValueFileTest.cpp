// Reading the installation's "key = value" files.
#include "Platform/OS/KeyValueFile.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace KestrinEngine::Platform;
using KestrinTest::TemporaryFolder;

// Reads one file of well-formed and odd lines into a map and compares it whole; a missing file
// gives an empty map.
TEST(KeyValueFile, PairsCommentsAndOddLines)
{
    TemporaryFolder folder;
    folder.Write("a.conf", "# comment = no\n"
                           "  Log Issue =  https://a.example/x=1  \r\n"
                           "empty =\n"
                           "no equals sign\n"
                           "=no key\n"
                           "twice = first\n"
                           "twice = second\n");
    const std::map<std::string, std::string> expected{
        {"Log Issue", "https://a.example/x=1"}, {"empty", ""}, {"", "no key"}, {"twice", "second"}};
    EXPECT_EQ(ReadKeyValueFile(folder / "a.conf"), expected);
    EXPECT_TRUE(ReadKeyValueFile(folder / "missing.conf").empty());
}
