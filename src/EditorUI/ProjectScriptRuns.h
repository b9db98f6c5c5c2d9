// The project's scripts that the version-control buttons started ("SVN Commit.sh", "SVN Pull.sh") and that
// have not ended yet. The editor never waits for one: the back window asks each frame whether they ended,
// and each end is told in the message window, green for an exit status of 0 and red for any other status or
// a signal. A script still running when the editor ends runs on and is collected in the background.
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace KestrinEngine {

class EditorMessageLines;

class ProjectScriptRuns {
public:
    explicit ProjectScriptRuns(const EditorMessageLines& messages) : messages_(messages) { }
    ~ProjectScriptRuns();
    ProjectScriptRuns(const ProjectScriptRuns&) = delete;
    ProjectScriptRuns& operator=(const ProjectScriptRuns&) = delete;

    // Starts the script of the working directory, telling what became of the start; a script of that name
    // that is still running is not started a second time. True when it started.
    bool Start(const std::string& script);
    bool IsRunning(const std::string& script) const;
    // Tells the end of each script that ended since the last call.
    void Poll();

private:
    struct Run {
        std::string script;
        pid_t process;
    };
    const EditorMessageLines& messages_;
    std::vector<Run> running_;
};

} // namespace KestrinEngine
