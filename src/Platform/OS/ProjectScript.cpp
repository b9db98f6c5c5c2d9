// Starting the project's scripts.
#include "Platform/OS/ProjectScript.h"

#include "Platform/OS/Process.h"
#include "Platform/OS/ResourcePath.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace KestrinEngine::Platform {

ProjectScriptResult RunProjectScript(const std::string& fileName)
{
    if (!IsSafeFileName(fileName)) {
        return ProjectScriptResult::Missing;
    }
    const std::string path = "./" + fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || access(path.c_str(), X_OK) != 0) {
        return ProjectScriptResult::Missing;
    }
    ProcessOptions options;
    options.searchPath = false;
    const auto process = StartProcess(path, {}, options);
    if (!process) {
        return ProjectScriptResult::NotStarted;
    }
    ReleaseProcess(*process);
    return ProjectScriptResult::Started;
}

} // namespace KestrinEngine::Platform
