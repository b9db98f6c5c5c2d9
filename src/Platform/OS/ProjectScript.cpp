// Starting the project's scripts.
#include "Platform/OS/ProjectScript.h"

#include "Platform/OS/Process.h"
#include "Platform/OS/ResourcePath.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace KestrinEngine::Platform {

// Checks that the name is a single file name and that it leads to an executable regular file, then
// starts it through StartProcess and gives the caller a process id to collect.
ProjectScriptStart RunProjectScript(const std::string& fileName)
{
    if (!IsSafeFileName(fileName)) {
        return {ProjectScriptResult::Missing, 0};
    }
    const std::string path = "./" + fileName;
    // With an error code, a failed lookup counts as no regular file instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error) || access(path.c_str(), X_OK) != 0) {
        return {ProjectScriptResult::Missing, 0};
    }
    ProcessOptions options;
    // The path already names the exact file, so PATH plays no part.
    options.searchPath = false;
    const auto process = StartProcess(path, {}, options);
    if (!process) {
        return {ProjectScriptResult::NotStarted, 0};
    }
    return {ProjectScriptResult::Started, *process};
}

} // namespace KestrinEngine::Platform
