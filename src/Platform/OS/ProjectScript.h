// The project's own scripts that the editor's version-control buttons start: "SVN Commit.sh" and
// "SVN Pull.sh" in the working directory. What they do is the installation's business; the editor starts an
// executable one with no arguments and without a shell, does not wait for it, and asks now and then whether
// it has ended and how (PollProcess).
#pragma once

#include <string>
#include <sys/types.h>

namespace KestrinEngine::Platform {

enum class ProjectScriptResult {
    Started,
    Missing,
    NotStarted
};

struct ProjectScriptStart {
    ProjectScriptResult result;
    pid_t process = 0; // the running script, when Started; the caller collects it (PollProcess or ReleaseProcess)
};

// Starts the script of that file name in the working directory. Missing: there is no executable file of that
// name; NotStarted: it could not be started.
ProjectScriptStart RunProjectScript(const std::string& fileName);

} // namespace KestrinEngine::Platform
