// Error reports: the report file's lines, the console lines of GameException, the editor's crash text, and
// mailing through a fake curl first on PATH (what it is given, and that no argument holds the password).
#include "Core/ErrorReport.h"
#include "Core/GameException.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"

#include "support/HangLimit.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

namespace {

// Records its arguments, its standard input and the text of the file it is to upload.
const char* fakeCurl =
    "#!/bin/sh\n"
    "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$FAKE_CURL_DIR/args.tmp\"\n"
    "cat > \"$FAKE_CURL_DIR/stdin\"\n"
    "while [ $# -gt 0 ]; do [ \"$1\" = --upload-file ] && cat \"$2\" > \"$FAKE_CURL_DIR/uploaded\"; shift; done\n"
    "cp \"$FAKE_CURL_DIR/args.tmp\" \"$FAKE_CURL_DIR/args\"\n"
    "mv \"$FAKE_CURL_DIR/args.tmp\" \"$FAKE_CURL_DIR/done\"\n";

// Runs each test in a folder of its own (the report goes to the working directory), with mail settings of
// its own and a fake curl first on PATH.
class ErrorReportTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.Path());
        const auto curl = folder_.Write("bin/curl", fakeCurl);
        chmod(curl.c_str(), 0755);
        environment_.Set("FAKE_CURL_DIR", folder_.Path().string());
        std::filesystem::create_directories(folder_ / "tmp");
        environment_.Set("TMPDIR", (folder_ / "tmp").string());
        environment_.Set("PATH", (folder_ / "bin").string() + ":/usr/bin:/bin");
        environment_.Set("KESTRIN_MAIL", "on");
        environment_.Set("KESTRIN_MAIL_CONFIG", (folder_ / "mail.conf").string());
        for (const char* name : {"KESTRIN_MAIL_SERVER", "KESTRIN_MAIL_PORT", "KESTRIN_MAIL_ACCOUNT",
                                 "KESTRIN_MAIL_PASSWORD", "KESTRIN_MAIL_FROM", "KESTRIN_MAIL_TO"})
            environment_.Set(name, std::nullopt);
        ErrorReport::SetEditorIdentity(std::nullopt);
        SetMessageSink([this](const std::string& text, int level) { messages_.emplace_back(text, level); });
    }
    void TearDown() override
    {
        SetMessageSink({});
        ErrorReport::SetEditorIdentity(std::nullopt);
        std::filesystem::current_path(previous_);
    }
    void Configure()
    {
        folder_.Write("mail.conf", "server = smtp.example.org\naccount = reports@example.org\n"
                                   "password = pa\"ss\\word\nfrom = game@example.org\nto = team@example.org\n");
        chmod((folder_ / "mail.conf").c_str(), 0600);
    }
    // Waits for a condition that a started program makes true, under a generous limit.
    static bool WaitUntil(const std::function<bool()>& condition)
    {
        const auto limit = std::chrono::steady_clock::now() + KestrinTest::HangLimit(std::chrono::seconds(30));
        while (!condition()) {
            if (std::chrono::steady_clock::now() > limit)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }
    bool WaitForCurl()
    {
        return WaitUntil([this] { return std::filesystem::exists(folder_ / "done"); });
    }

    TemporaryFolder folder_;
    ScopedEnvironment environment_;
    std::filesystem::path previous_;
    std::vector<std::pair<std::string, int>> messages_;
};

} // namespace

TEST_F(ErrorReportTest, NeitherFlagOnlyStoresTheTexts)
{
    const GameException error("Level - One.json", "KestrinEngine::LevelSerializer::Load", "file missing", "Level.cpp",
                              0, false, false);
    EXPECT_EQ(error.Message(), "Level - One.json");
    EXPECT_EQ(error.Function(), "KestrinEngine::LevelSerializer::Load");
    EXPECT_EQ(error.Context(), "file missing");
    EXPECT_EQ(error.File(), "Level.cpp");
    EXPECT_EQ(error.Line(), "0");
    EXPECT_TRUE(messages_.empty());
    EXPECT_FALSE(std::filesystem::exists(folder_ / ErrorReport::FileName));
}

TEST_F(ErrorReportTest, PrintWritesTwoErrorLines)
{
    GameException("Idle", "KestrinEngine::SpineComponent::SetAnimation", "no such animation", "SpineComponent.cpp", 212,
                  false, true);
    ASSERT_EQ(messages_.size(), 2u);
    EXPECT_EQ(messages_[0].first, "Function: \"KestrinEngine::SpineComponent::SetAnimation\" -- Idle. ");
    EXPECT_EQ(messages_[1].first, "Line: \"212\" -- no such animation. SpineComponent.cpp");
    EXPECT_EQ(messages_[0].second, Error);
    EXPECT_EQ(messages_[1].second, Error);
}

TEST_F(ErrorReportTest, MailedGameReportIsWrittenAndHandedToCurl)
{
    Configure();
    GameException("LUA EXCEPTION : GetCopy", "KestrinEngine::LuaScript::GetCopy", "attempt to call a nil value",
                  "LuaScript", 136, true, false);
    EXPECT_EQ(
        folder_.Read(ErrorReport::FileName),
        "To: team@example.org\nFrom: game@example.org\n"
        "Subject:  LUA EXCEPTION : GetCopy - attempt to call a nil value\n\n"
        "Function: \"KestrinEngine::LuaScript::GetCopy\" -- LUA EXCEPTION : GetCopy. attempt to call a nil value\n"
        "LuaScript\n Line #136");
    ASSERT_TRUE(WaitForCurl());
    // curl uploads a private copy of the report, which a later report cannot rewrite; it goes once sent.
    const std::string args = folder_.Read("args");
    const std::string copyStart = "--upload-file\n" + (folder_ / "tmp/kestrin-report-").string();
    const std::size_t copy = args.find(copyStart);
    ASSERT_NE(copy, std::string::npos) << args;
    const std::size_t copyEnd = args.find('\n', copy + copyStart.size());
    const std::string copyPath = args.substr(copy + 14, copyEnd - copy - 14);
    EXPECT_EQ(args.substr(0, copy), "--disable\n--url\nsmtp://smtp.example.org:587\n--mail-from\nreports@example.org\n"
                                    "--mail-rcpt\nteam@example.org\n--ssl-reqd\n--config\n-\n");
    EXPECT_EQ(args.substr(copyEnd), "\n--login-options\nAUTH=*\n");
    EXPECT_EQ(folder_.Read("uploaded"), folder_.Read(ErrorReport::FileName));
    EXPECT_TRUE(WaitUntil([&] { return !std::filesystem::exists(copyPath); })) << copyPath;
    EXPECT_EQ(folder_.Read("args").find("word"), std::string::npos); // the password never is an argument
    EXPECT_EQ(folder_.Read("stdin"), "user = \"reports@example.org:pa\\\"ss\\\\word\"\n");
    EXPECT_EQ(folder_.Read(ErrorReport::FileName).find("word"), std::string::npos);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ErrorReportTest, EditorReportsCarryTheLoginName)
{
    Configure();
    ErrorReport::SetEditorIdentity(ErrorReport::EditorIdentity{"edrix", "v12"});
    const GameException error("m", "f", "c", "file.cpp", 7, false, false);
    EXPECT_EQ(error.ReportSubject(), "edrix m - c");
    ErrorReport::MailErrorReport("the text");
    EXPECT_EQ(folder_.Read(ErrorReport::FileName),
              "To: team@example.org\nFrom: game@example.org\nSubject: edrix v12\n\nthe text");
    ASSERT_TRUE(WaitForCurl());
    std::filesystem::remove(folder_ / "done");
    ErrorReport::SetEditorIdentity(std::nullopt);
    ErrorReport::MailErrorReport("the text");
    EXPECT_EQ(folder_.Read(ErrorReport::FileName),
              "To: team@example.org\nFrom: game@example.org\nSubject: Game Error\n\nthe text");
    ASSERT_TRUE(WaitForCurl());
}

TEST_F(ErrorReportTest, EditorCrashTextAndBox)
{
    EXPECT_EQ(ErrorReport::EditorCrashText("SDL Failure", "EditorEngine::EditorEngine", "no window", "level.json"),
              "SDL Failure EditorEngine::EditorEngine no window | level.json");
    const std::string text = ErrorReport::EditorCrashText("Load", "SwitchToEditor", "bad", "");
    EXPECT_EQ(text, "Load SwitchToEditor bad | \nSwitchToEditor broke loading this file.\n"
                    " This is likely because the file is missing.");
    EXPECT_EQ(MakeEditorErrorText(text), "An Editor Error has occured. Edrix was notified.\n" + text);

    environment_.Set("KESTRIN_HEADLESS", "1");
    ScopedMessageSink streams;
    ErrorReport::ReportEditorCrash("Load", "SwitchToEditor", "bad", "");
    EXPECT_EQ(streams.TakeOutput(), "Don't worry. This is a feature.: " + MakeEditorErrorText(text) + "\n");
    EXPECT_NE(folder_.Read(ErrorReport::FileName).find(text), std::string::npos);
}

TEST_F(ErrorReportTest, WithoutSettingsNothingIsMailedAndOneWarningSaysSo)
{
    GameException("a", "f", "c", "file", 1, true, false);
    GameException("b", "f", "c", "file", 2, true, false);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0].second, Warning);
    EXPECT_NE(messages_[0].first.find("Error reports are not mailed: no mail settings"), std::string::npos);
    EXPECT_NE(messages_[0].first.find((folder_ / "mail.conf").string()), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "done"));
    EXPECT_NE(folder_.Read(ErrorReport::FileName).find("Subject:  b - c"), std::string::npos);
}

TEST_F(ErrorReportTest, UnwritableReportIsNotMailed)
{
    Configure();
    std::filesystem::create_directory(folder_ / ErrorReport::FileName); // a folder where the file should be
    GameException("a", "f", "c", "file", 1, true, false);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].first.find("could not be written"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "done"));
}

TEST_F(ErrorReportTest, NegativeLineIsItsUnsignedValue)
{
    EXPECT_EQ(GameException("m", "f", "c", "file", -1, false, false).Line(), "4294967295");
}

// A mail still being sent when the next report rewrites "error.txt" sends the report it was started for.
TEST_F(ErrorReportTest, TwoReportsInARowAreEachMailedWithTheirOwnText)
{
    Configure();
    // A slow mail tool: it reads its file only once the test lets it, after both reports were made.
    const auto curl = folder_.Write("bin/curl", "#!/bin/sh\n"
                                                "cat > /dev/null\n"
                                                "while [ ! -e \"$FAKE_CURL_DIR/go\" ]; do sleep 0.02; done\n"
                                                "while [ $# -gt 0 ]; do [ \"$1\" = --upload-file ] && "
                                                "cat \"$2\" > \"$FAKE_CURL_DIR/uploaded.$$\"; shift; done\n"
                                                "mv \"$FAKE_CURL_DIR/uploaded.$$\" \"$FAKE_CURL_DIR/sent.$$\"\n");
    chmod(curl.c_str(), 0755);
    ErrorReport::MailErrorReport("the first report");
    ErrorReport::MailErrorReport("the second report");
    EXPECT_NE(folder_.Read(ErrorReport::FileName).find("the second report"), std::string::npos);
    folder_.Write("go", "");
    std::vector<std::string> sent;
    ASSERT_TRUE(WaitUntil([&] {
        sent.clear();
        for (const auto& entry : std::filesystem::directory_iterator(folder_.Path()))
            if (entry.path().filename().string().starts_with("sent."))
                sent.push_back(folder_.Read(entry.path()));
        return sent.size() == 2;
    }));
    std::sort(sent.begin(), sent.end());
    EXPECT_NE(sent[0].find("\n\nthe first report"), std::string::npos) << sent[0];
    EXPECT_NE(sent[1].find("\n\nthe second report"), std::string::npos) << sent[1];
    // Both private copies go once their mails are sent.
    EXPECT_TRUE(WaitUntil([&] { return std::filesystem::is_empty(folder_ / "tmp"); }));
}

// The editor shows every logged line in its message window; when that window cannot show it (its font is
// missing) it files a report of its own. Such a report, filed from inside the report that logged the line,
// must neither wait on that report nor be lost: it is filed after it, and the run goes on.
TEST_F(ErrorReportTest, AReportFiledByItsOwnLogLineIsFiledAfterIt)
{
    struct Case {
        const char* name;
        std::function<void()> breakReports;
        bool nestedWritten;
    };
    const Case cases[] = {
        {"error.txt is a folder", [this] { std::filesystem::create_directory(folder_ / ErrorReport::FileName); },
         false},
        {"the temporary folder is missing",
         [this] {
             Configure();
             environment_.Set("TMPDIR", (folder_ / "nowhere").string());
         },
         true},
        {"mailing is off", [this] { environment_.Set("KESTRIN_MAIL", "off"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ErrorReport::ForgetReportedFaults();
        c.breakReports();
        std::vector<std::string> lines;
        SetMessageSink([&lines](const std::string& text, int) {
            lines.push_back(text);
            GameException("Sans was nullptr", "CreateFontTexture", "no font", "EditorEngine.cpp", 629, true, false);
        });
        auto finished = std::make_shared<std::atomic<bool>>(false);
        std::thread([finished] {
            GameException("Level - One.json", "LevelSerializer::Load", "file missing", "Level.cpp", 3, true, false);
            *finished = true;
        }).detach();
        ASSERT_TRUE(WaitUntil([&] { return finished->load(); })) << "the report waits on itself";
        SetMessageSink({});
        EXPECT_EQ(lines.size(), 1u) << "each problem with reports is told once";
        if (c.nestedWritten) {
            EXPECT_NE(folder_.Read(ErrorReport::FileName).find("Sans was nullptr"), std::string::npos);
        }
        std::filesystem::remove_all(folder_ / ErrorReport::FileName);
    }
}

TEST_F(ErrorReportTest, EachFaultIsReportedOncePerRun)
{
    const auto report = [](const char* message) {
        GameException(message, "KestrinEngine::EditorEngine::CreateFontTexture", "Sans was nullptr", "EditorEngine.cpp",
                      629, true, false);
    };
    report("Invalid number");
    ASSERT_TRUE(std::filesystem::exists(folder_ / ErrorReport::FileName));
    std::filesystem::remove(folder_ / ErrorReport::FileName);
    for (int again = 0; again < 3; ++again)
        report("Invalid number");
    EXPECT_FALSE(std::filesystem::exists(folder_ / ErrorReport::FileName)) << "a fault reported already";
    report("Out of range");
    EXPECT_NE(folder_.Read(ErrorReport::FileName).find("Out of range"), std::string::npos) << "another fault";
    std::filesystem::remove(folder_ / ErrorReport::FileName);
    ErrorReport::ForgetReportedFaults();
    report("Invalid number");
    EXPECT_TRUE(std::filesystem::exists(folder_ / ErrorReport::FileName)) << "a new run";
}

TEST_F(ErrorReportTest, AReportThatCannotBeWrittenSaysSoOnce)
{
    Configure();
    std::filesystem::create_directory(folder_ / ErrorReport::FileName);
    for (const char* message : {"a", "b", "c"})
        GameException(message, "f", "c", "file", 1, true, false);
    ErrorReport::MailErrorReport("the text");
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].first.find("could not be written"), std::string::npos);
}
