// The project's own scripts that the editor's version-control buttons start: "SVN Commit.sh" and
// "SVN Pull.sh" in the working directory. What they do is the installation's business; the editor starts an
// executable one with no arguments and without a shell, does not wait for it, and collects it when it ends.
#pragma once

#include <string>

namespace KestrinEngine::Platform {

enum class ProjectScriptResult {
    Started,
    Missing,
    NotStarted
};

// Starts the script of that file name in the working directory. Missing: there is no executable file of that
// name; NotStarted: it could not be started.
ProjectScriptResult RunProjectScript(const std::string& fileName);

} // namespace KestrinEngine::Platform
