// Whole-program runs of the editor's save on a copy of the bundled project: a Ctrl+S with nothing edited
// leaves every project file as it was, bytes and times alike, and says there was nothing to save.
#include "support/EditorProgramRun.h"
#include "support/ProgramChecks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

using KestrinTest::EditorProgramRun;
using KestrinTest::ExpectCleanExit;
using KestrinTest::ProgramRunner;

namespace {

struct FileState {
    std::string bytes;
    std::filesystem::file_time_type written;
    bool operator==(const FileState&) const = default;
};

// Every file below the folder, by its path inside it.
std::map<std::string, FileState> Files(const std::filesystem::path& folder)
{
    std::map<std::string, FileState> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[std::filesystem::relative(entry.path(), folder).generic_string()] = {
                EditorProgramRun::ReadText(entry.path()), entry.last_write_time()};
    return files;
}

} // namespace

TEST(EditorSaving, ACtrlSRightAfterStartUpChangesNoFile)
{
    EditorProgramRun run;
    const std::map<std::string, FileState> before = Files(run.Config());
    ASSERT_FALSE(before.empty());
    ASSERT_TRUE(run.Start("frame 10\nkey press ctrl s\nframe 14\nmark saved\nframe 16\nquit\n"));
    ProgramRunner& runner = run.Runner();
    ASSERT_TRUE(runner.WaitForOutput("[script] saved\n")) << runner.Output() << runner.Errors();
    ExpectCleanExit(runner.Wait(), runner);

    EXPECT_NE(runner.Output().find("[editor white] Nothing to save: every change is in Resources\\Config\\\n"),
              std::string::npos)
        << runner.Output();
    EXPECT_EQ(runner.Output().find("Saved Project in"), std::string::npos) << runner.Output();
    EXPECT_EQ(runner.Output().find("Saved: "), std::string::npos) << runner.Output();
    const std::map<std::string, FileState> after = Files(run.Config());
    for (const auto& [file, state] : after) {
        const auto found = before.find(file);
        ASSERT_NE(found, before.end()) << "written: " << file;
        EXPECT_TRUE(found->second == state) << "changed: " << file;
    }
    EXPECT_EQ(after.size(), before.size());
}
