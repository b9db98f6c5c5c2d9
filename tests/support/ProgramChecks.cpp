/*
 * Judges a finished run from its ProgramResult and the text its runner collected, and reads an X
 * display's window tree through a shell command. The checks report through GoogleTest and return
 * normally, so the calling test goes on after a failure.
 */
#include "ProgramChecks.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace KestrinTest {

void ExpectCleanExit(const ProgramResult& result, const ProgramRunner& runner)
{
    EXPECT_FALSE(result.timedOut) << runner.Output();
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
}

void ExpectInOrder(const std::string& output, std::initializer_list<const char*> texts)
{
    std::size_t from = 0;
    for (const char* text : texts) {
        const std::size_t at = output.find(text, from);
        if (at == std::string::npos) {
            ADD_FAILURE() << "missing, or out of order: " << text << "\n" << output;
            return;
        }
        // The next search starts at this match, not behind it, so texts may overlap: "ab" then "b"
        // both pass on the output "ab".
        from = at;
    }
}

void ExpectNoErrorAfterStartUp(const ProgramRunner& runner)
{
    const std::string startedLine = "===STOP IGNORING ERRORS NOW===\n";
    const std::size_t started = runner.Output().find(startedLine);
    // Leaves the function when the marker is missing, so the search below never computes its start
    // from npos.
    ASSERT_NE(started, std::string::npos) << runner.Output();
    EXPECT_EQ(runner.Output().find("ERROR", started + startedLine.size()), std::string::npos) << runner.Output();
}

std::string WindowTree(const std::string& display)
{
    const std::string command = "DISPLAY=" + display + " xwininfo -root -tree";
    std::FILE* pipe = popen(command.c_str(), "r");
    // popen still succeeds when xwininfo is not installed; the shell then writes nothing to the
    // pipe and the tree comes back empty as well.
    if (pipe == nullptr)
        return {};
    std::string tree;
    char buffer[4096];
    for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        tree.append(buffer, read);
    pclose(pipe);
    return tree;
}

} // namespace KestrinTest
