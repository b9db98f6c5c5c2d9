// Whole-program runs of the editor's error reports, on a copy of the bundled project without the editor's
// font: every label the editor makes then fails and files a report. The editor keeps running and ends on a
// termination request, whether or not the report can be written, and it writes the report of that one
// fault once in the run, however many labels fail.
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::ProgramRunner;

namespace {

// How many times a file of that name was written and closed in the folder, from the watch's queued events.
class WriteCounter {
public:
    explicit WriteCounter(const std::filesystem::path& folder) : fd_(inotify_init1(IN_NONBLOCK))
    {
        if (fd_ >= 0)
            inotify_add_watch(fd_, folder.c_str(), IN_CLOSE_WRITE);
    }
    ~WriteCounter()
    {
        if (fd_ >= 0)
            close(fd_);
    }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;

    bool Watching() const { return fd_ >= 0; }
    int Count(const std::string& name)
    {
        alignas(inotify_event) char buffer[64 * 1024];
        for (ssize_t length; (length = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len > 0 && name == event->name)
                    ++count_;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count_;
    }

private:
    int fd_;
    int count_ = 0;
};

} // namespace

// Two editor runs, one per case, each drawing at least 25 frames of the editor's windows through the software renderer.
TEST(EditorErrorReports, WithoutItsFontTheEditorRunsReportsOnceAndEndsWhenAsked)
{
    struct Case {
        const char* name;
        bool reportUnwritable; // "error.txt" is a folder
        int reportsWritten;
    };
    const Case cases[] = {
        {"the report can be written", false, 1},
        {"the report cannot be written", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorProgramRun run;
        ProgramRunner& runner = run.Runner();
        const std::filesystem::path work = runner.WorkingFolder();
        ASSERT_TRUE(std::filesystem::remove(work / "Resources/Fonts/consola.ttf"));
        if (c.reportUnwritable)
            std::filesystem::create_directory(work / "error.txt");
        WriteCounter writes(work);
        ASSERT_TRUE(writes.Watching()) << std::strerror(errno);
        ASSERT_TRUE(run.Start("frame 5\nmark five\nframe 25\nmark twenty-five\n"));
        ASSERT_TRUE(runner.WaitForOutput("[script] twenty-five\n")) << runner.Output() << runner.Errors();
        runner.Terminate();
        ExpectCleanExit(runner.Wait(), runner);

        EXPECT_EQ(writes.Count("error.txt"), c.reportsWritten);
        if (c.reportUnwritable) {
            const std::string unwritten = "The error report could not be written to error.txt";
            const std::size_t first = runner.Output().find(unwritten);
            ASSERT_NE(first, std::string::npos) << runner.Output();
            EXPECT_EQ(runner.Output().find(unwritten, first + 1), std::string::npos) << "said once\n" << runner.Output();
        } else {
            EXPECT_NE(EditorProgramRun::ReadText(work / "error.txt").find("Sans was nullptr"), std::string::npos);
        }
    }
}
