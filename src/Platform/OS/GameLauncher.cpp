// Starting the game as a second process.
#include "Platform/OS/GameLauncher.h"

#include "Platform/OS/Process.h"

#include <system_error>

namespace KestrinEngine::Platform {

namespace {

// Starts the running program a second time with the game's arguments. GameExecutables lists the
// candidates, and LaunchGame hands them to StartProcess in turn until one starts. This link serves
// twice: it is read to find the program's file, and it is itself the last candidate.
constexpr const char* SelfLink = "/proc/self/exe";

} // namespace

std::filesystem::path RunningExecutable()
{
    std::error_code error;
    const std::filesystem::path target = std::filesystem::read_symlink(SelfLink, error);
    // The error_code overload does not throw; a failed read becomes an empty path, which
    // GameExecutables leaves out.
    return error ? std::filesystem::path() : target;
}

std::vector<std::string> GameArguments(const std::string& level)
{
    return {"-game", "-windowed", "-load=" + level};
}

std::vector<std::filesystem::path> GameExecutables()
{
    std::vector<std::filesystem::path> executables;
    if (std::filesystem::path executable = RunningExecutable(); !executable.empty()) {
        executables.push_back(std::move(executable));
    }
    // Once the file is deleted or replaced, Linux adds " (deleted)" to the link's text, so the
    // first candidate names no such file, while the link itself still leads to the running image.
    executables.emplace_back(SelfLink);
    return executables;
}

std::optional<pid_t> LaunchGame(const std::string& level, const std::vector<std::filesystem::path>& executables)
{
    ProcessOptions options;
    options.searchPath = false;
    const std::vector<std::string> arguments = GameArguments(level);
    for (const std::filesystem::path& executable : executables) {
        if (const auto process = StartProcess(executable.string(), arguments, options)) {
            ReleaseProcess(*process);
            return process;
        }
    }
    return std::nullopt;
}

} // namespace KestrinEngine::Platform
