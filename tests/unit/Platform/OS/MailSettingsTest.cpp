// Mail settings from a private file and the environment; incomplete, public or invalid settings are unusable
// and the reason never shows the password.
#include "Platform/OS/MailSettings.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace KestrinEngine::Platform;
using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

namespace {

// Gives each test a private mail.conf in a temporary folder and a known set of KESTRIN_MAIL
// variables, then checks what LoadMailSettings makes of them. File values are read first and the
// environment overrides them one by one. The result is either usable or carries a problem text.
// Tests write the file with WriteConfig, change variables through environment_, and load again
// after each change, because a loaded MailSettings is a plain result of that moment.
class MailSettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        environment_.Set("KESTRIN_MAIL", "on");
        // Unset rather than left alone, so that mail variables of the person running the tests
        // cannot override the file.
        for (const char* name : {"KESTRIN_MAIL_SERVER", "KESTRIN_MAIL_PORT", "KESTRIN_MAIL_ACCOUNT",
                                 "KESTRIN_MAIL_PASSWORD", "KESTRIN_MAIL_FROM", "KESTRIN_MAIL_TO"})
            environment_.Set(name, std::nullopt);
        // The file does not exist until a test calls WriteConfig.
        environment_.Set("KESTRIN_MAIL_CONFIG", (folder_ / "mail.conf").string());
    }
    void WriteConfig(const std::string& text, mode_t mode = 0600)
    {
        folder_.Write("mail.conf", text);
        // Set explicitly because the mode of a newly written file depends on the umask, and the
        // loader judges the permission bits.
        chmod((folder_ / "mail.conf").c_str(), mode);
    }
    TemporaryFolder folder_;
    ScopedEnvironment environment_;
};

} // namespace

TEST_F(MailSettingsTest, DefaultPathIsInTheConfigFolder)
{
    environment_.Set("KESTRIN_MAIL_CONFIG", std::nullopt);
    // With no explicit path set, the file is looked for in idrazel/mail.conf below this folder.
    environment_.Set("XDG_CONFIG_HOME", "/home/player/.config");
    EXPECT_EQ(MailSettingsPath(), std::filesystem::path("/home/player/.config/idrazel/mail.conf"));
}

TEST_F(MailSettingsTest, PrivateFileWithEnvironmentOverrides)
{
    // No sender is given here, and the password holds a space that must survive the reading.
    WriteConfig("# mail settings\nserver = smtp.example.org\nport = 2587\naccount = reports@example.org\n"
                "password = s3cret pass\nto = team@example.org\n");
    MailSettings settings = LoadMailSettings();
    ASSERT_TRUE(settings.usable) << settings.problem;
    EXPECT_EQ(settings.server, "smtp.example.org");
    EXPECT_EQ(settings.port, 2587);
    EXPECT_EQ(settings.password, "s3cret pass");
    EXPECT_EQ(settings.sender, "reports@example.org"); // the account when no sender is set
    EXPECT_EQ(settings.recipient, "team@example.org");

    // Only these two values change; the port loaded next is still the 2587 from the file.
    environment_.Set("KESTRIN_MAIL_TO", "other@example.org");
    environment_.Set("KESTRIN_MAIL_FROM", "Idrazel <game@example.org>");
    settings = LoadMailSettings();
    EXPECT_EQ(settings.recipient, "other@example.org");
    EXPECT_EQ(settings.sender, "Idrazel <game@example.org>");
    EXPECT_EQ(settings.port, 2587);
}

TEST_F(MailSettingsTest, UnusableSettings)
{
    struct Case {
        const char* config;
        mode_t mode;
        const char* problemPart;
    };
    // Each row spoils one thing: mode 0644 lets other users read the password, 99999 lies above
    // the highest port 65535, and the last two server values hold a slash or start with a dash.
    const Case cases[] = {
        {"", 0600, "server, account, password, to missing"},
        {"server = smtp.example.org\naccount = a\nto = b\npassword = hunter2\n", 0644, "chmod 600"},
        {"server = smtp.example.org\naccount = a\nto = b\npassword = hunter2\nport = 99999\n", 0600, "not a port"},
        {"server = evil.org/x?\naccount = a\nto = b\npassword = hunter2\n", 0600, "not a host name"},
        {"server = -oProxy\naccount = a\nto = b\npassword = hunter2\n", 0600, "not a host name"},
    };
    for (const auto& c : cases) {
        WriteConfig(c.config, c.mode);
        const MailSettings settings = LoadMailSettings();
        EXPECT_FALSE(settings.usable) << c.config;
        EXPECT_NE(settings.problem.find(c.problemPart), std::string::npos) << settings.problem;
        // The problem text may be shown to the user or logged, so it must not quote the password
        // even when the file holds one.
        EXPECT_EQ(settings.problem.find("hunter2"), std::string::npos);
    }
    // The file written next is complete and private, so the switch alone makes the settings
    // unusable.
    environment_.Set("KESTRIN_MAIL", "off");
    WriteConfig("server = smtp.example.org\naccount = a\nto = b\npassword = hunter2\n");
    EXPECT_FALSE(LoadMailSettings().usable);
}

TEST_F(MailSettingsTest, EnvironmentAloneServes)
{
    environment_.Set("KESTRIN_MAIL_SERVER", "mail.example.org");
    environment_.Set("KESTRIN_MAIL_ACCOUNT", "a@example.org");
    environment_.Set("KESTRIN_MAIL_PASSWORD", "pw");
    environment_.Set("KESTRIN_MAIL_TO", "b@example.org");
    // No mail.conf was written in this test, so a missing file is no error as long as the
    // variables supply the values.
    const MailSettings settings = LoadMailSettings();
    EXPECT_TRUE(settings.usable) << settings.problem;
    // Neither the file nor the environment names a port, so this is the default.
    EXPECT_EQ(settings.port, 587);
}
