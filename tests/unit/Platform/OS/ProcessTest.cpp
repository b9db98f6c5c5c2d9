// Starting programs with an argument vector: arguments arrive unchanged (no shell reads them), standard input
// is fed, output can be discarded, and a missing program is reported.
#include "Platform/OS/Process.h"

#include "Core/ScopedMessageSink.h"

#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace KestrinEngine::Platform;
using KestrinTest::ScopedEnvironment;
using KestrinTest::TemporaryFolder;

namespace {

// A program that writes its arguments, one per line, and its standard input into files of `folder`.
std::filesystem::path WriteRecorder(const TemporaryFolder& folder, const std::string& name)
{
    // Quoting "$@" keeps an argument with spaces on one line. The script reads its input to the
    // end, prints a line for the discard check, and ends with 3 so that its own status can be told
    // from success.
    const auto path = folder.Write(name, "#!/bin/sh\n"
                                         "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$RECORD_DIR/args\"\n"
                                         "cat > \"$RECORD_DIR/stdin\"\n"
                                         "echo noise\n"
                                         "exit 3\n");
    chmod(path.c_str(), 0755);
    return path;
}

} // namespace

TEST(Process, ArgumentsReachTheProgramUnchanged)
{
    TemporaryFolder folder;
    ScopedEnvironment environment;
    // The started script inherits this variable and writes its files there.
    environment.Set("RECORD_DIR", folder.Path().string());
    // The folder comes first so that the bare name finds the script; the system folders remain for
    // the cat it calls.
    environment.Set("PATH", folder.Path().string() + ":/usr/bin:/bin");
    WriteRecorder(folder, "recorder");

    // A shell would expand, split or run parts of these. Passed as a vector, each must arrive as
    // one unchanged argument.
    const std::vector<std::string> arguments = {"Level - One.json", "$(touch pwned)", "; rm -rf /", "-load=a b",
                                                "'\"`"};
    ProcessOptions options;
    options.discardOutput = true;
    options.standardInput = "line one\nline two\n";
    KestrinEngine::ScopedMessageSink streams;
    const auto process = StartProcess("recorder", arguments, options);
    ASSERT_TRUE(process);
    // Waiting comes before the files are read, since the script may still be writing them until it
    // ends.
    EXPECT_EQ(WaitForProcess(*process), 3);
    // The script's "noise" line must not appear, as discardOutput is set.
    EXPECT_EQ(streams.TakeOutput(), "");

    EXPECT_EQ(folder.Read("args"), "Level - One.json\n$(touch pwned)\n; rm -rf /\n-load=a b\n'\"`\n");
    EXPECT_EQ(folder.Read("stdin"), "line one\nline two\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    EXPECT_EQ(FindProgram("recorder"), folder / "recorder");
}

TEST(Process, MissingProgramIsReported)
{
    ScopedEnvironment environment;
    environment.Set("PATH", "/nonexistent");
    EXPECT_FALSE(StartProcess("curl-that-is-not-there", {}));
    // The lookup fails in the same way as the start, because both names are searched for on a PATH
    // that leads nowhere.
    EXPECT_FALSE(FindProgram("curl-that-is-not-there"));
}

TEST(Process, HeadlessRunOpensNothing)
{
    ScopedEnvironment environment;
    environment.Set("KESTRIN_HEADLESS", "1");
    KestrinEngine::ScopedMessageSink streams;
    // The refusal comes back as false, and the message printed instead names the file.
    EXPECT_FALSE(OpenWithDefaultProgram("Resources/Scripts/Components/Door.lua"));
    EXPECT_EQ(streams.TakeOutput(), "Not opening Resources/Scripts/Components/Door.lua in a headless run\n");
}

TEST(Process, RunForOutputGivesWhatASuccessfulProgramPrinted)
{
    TemporaryFolder folder;
    ScopedEnvironment environment;
    environment.Set("PATH", folder.Path().string() + ":/usr/bin:/bin");
    // printf repeats its format for each argument, so every argument ends with a bar and its
    // limits can be seen: "a b" and "$(id)" give "a b|$(id)|". The complaint goes to standard
    // error, apart from the result.
    const auto printer = folder.Write("printer", "#!/bin/sh\n"
                                                 "printf '%s|' \"$@\"\n"
                                                 "echo complaint >&2\n"
                                                 "[ \"$1\" = fail ] && exit 1\n"
                                                 "exit 0\n");
    chmod(printer.c_str(), 0755);
    testing::internal::CaptureStderr();
    EXPECT_EQ(RunForOutput("printer", {"a b", "$(id)"}), "a b|$(id)|");
    // The script has already printed "fail|" when it exits with 1; a failed run gives no value
    // rather than that partial output.
    EXPECT_EQ(RunForOutput("printer", {"fail"}), std::nullopt);
    EXPECT_EQ(RunForOutput("printer-that-is-not-there", {}), std::nullopt);
    // Covers all three calls: neither the script's complaint nor the missing program leaves
    // anything on standard error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}
