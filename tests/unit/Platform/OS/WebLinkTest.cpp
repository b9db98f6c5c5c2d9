// Web links: which addresses count as web addresses, where the installation's addresses come from, and that
// only those are handed to the desktop's opener, as one argument.
#include "Platform/OS/WebLink.h"

#include "support/Eventually.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace KestrinEngine::Platform;
using KestrinTest::Eventually;
using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

// Follows a link from its source to the program that opens it. IsWebAddress decides what counts as
// a web address, LinkAddress looks a name up in the environment and the links file, and
// OpenWebLink hands an accepted address to xdg-open. The environment variables steer each step, so
// the tests set or clear those they depend on before calling.
TEST(WebLink, OnlyWebAddressesAreWebAddresses)
{
    struct Case {
        const char* address;
        bool web;
    };
    const Case cases[] = {
        {"https://issues.example.org/idrazel", true},
        {"http://example.org", true},
        {"HTTPS://Example.org/a?b=c", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"Complaint.txt", false},
        {"https://a.org/x y", false},
        {"https://a.org/\n--x", false},
        {"", false},
        {"ftp://example.org", false},
        {" https://example.org", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsWebAddress(c.address), c.web) << c.address;
    }
}

TEST(WebLink, AddressesComeFromTheLinksFileAndTheIssueTrackerVariable)
{
    TemporaryFolder folder;
    // The lines cover a comment, names containing spaces, an equals sign with and without spaces
    // around it, trailing spaces that are trimmed, and a line without an equals sign that is
    // passed over.
    folder.Write("links.conf", "# the team's links\n"
                               "Log Issue = https://issues.example.org/new\n"
                               "Slack=https://team.example.org/chat\n"
                               "Trello Art =   https://boards.example.org/art  \n"
                               "not a setting\n");
    ScopedEnvironment environment;
    environment.Set("KESTRIN_LINKS_CONFIG", (folder / "links.conf").string());
    // Cleared so that a value from the surrounding environment cannot hide the file's entry for
    // "Log Issue".
    environment.Set("KESTRIN_ISSUE_TRACKER_URL", std::nullopt);
    EXPECT_EQ(LinksConfigPath(), folder / "links.conf");
    EXPECT_EQ(LinkAddress("Log Issue"), "https://issues.example.org/new");
    EXPECT_EQ(LinkAddress("Slack"), "https://team.example.org/chat");
    EXPECT_EQ(LinkAddress("Trello Art"), "https://boards.example.org/art");
    EXPECT_EQ(LinkAddress("Rain"), "");

    environment.Set("KESTRIN_ISSUE_TRACKER_URL", "https://tracker.example.org");
    // The variable wins over the file, but for this one name only; Slack still comes from the
    // file.
    EXPECT_EQ(LinkAddress("Log Issue"), "https://tracker.example.org");
    EXPECT_EQ(LinkAddress("Slack"), "https://team.example.org/chat");

    environment.Set("KESTRIN_LINKS_CONFIG", std::nullopt);
    environment.Set("XDG_CONFIG_HOME", folder.Path().string());
    // Without an explicit path the file is looked for below XDG_CONFIG_HOME. Nothing was written
    // there, so the address below is empty and not an error.
    EXPECT_EQ(LinksConfigPath(), folder / "idrazel" / "links.conf");
    EXPECT_EQ(LinkAddress("Slack"), "");
}

TEST(WebLink, OnlyAWebAddressReachesTheOpenerAsOneArgument)
{
    TemporaryFolder folder;
    // This xdg-open records the argument count and then each argument on its own line. The rename
    // at the end makes args appear only when it is complete.
    const auto opener = folder.Write("xdg-open", "#!/bin/sh\n"
                                                 "printf '%s\\n' \"$#\" \"$@\" > \"$RECORD_DIR/args.part\"\n"
                                                 "mv \"$RECORD_DIR/args.part\" \"$RECORD_DIR/args\"\n");
    chmod(opener.c_str(), 0755);
    ScopedEnvironment environment;
    environment.Set("RECORD_DIR", folder.Path().string());
    // The folder comes first so that this xdg-open is found before an installed one; the system
    // folders stay because the script needs mv.
    environment.Set("PATH", folder.Path().string() + ":/usr/bin:/bin");
    environment.Set("KESTRIN_HEADLESS", "0");
    environment.Set("SDL_VIDEODRIVER", std::nullopt);
    environment.Set("DISPLAY", ":99");

    EXPECT_EQ(OpenWebLink("file:///etc/passwd"), OpenLinkResult::NotAWebAddress);
    EXPECT_EQ(OpenWebLink("--help"), OpenLinkResult::NotAWebAddress);
    EXPECT_FALSE(std::filesystem::exists(folder / "args"));

    // A shell would act on "&" and "$(id)". The recorded count of 1 and the unchanged text show
    // that the address went through none.
    EXPECT_EQ(OpenWebLink("https://issues.example.org/new?title=a&b=$(id)"), OpenLinkResult::Opened);
    ASSERT_TRUE(Eventually([&] { return std::filesystem::exists(folder / "args"); }));
    EXPECT_EQ(folder.Read("args"), "1\nhttps://issues.example.org/new?title=a&b=$(id)\n");
}

TEST(WebLink, AHeadlessRunOpensNothing)
{
    ScopedEnvironment environment;
    environment.Set("KESTRIN_HEADLESS", "1");
    // Keeps whatever the call prints out of the test output; the captured text is dropped
    // unchecked.
    testing::internal::CaptureStdout();
    EXPECT_EQ(OpenWebLink("https://example.org"), OpenLinkResult::NotStarted);
    testing::internal::GetCapturedStdout();
}
