// Starting the game from the editor: the running program itself, again, as a second process with
// "-game -windowed -load=<level>". The level name is one argument of the vector (a name with spaces stays
// whole and no shell reads it); the editor does not wait, and the ended game is collected in the background,
// so it leaves no zombie. The game reads the project's saved files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace KestrinEngine::Platform {

// The file of the running program (the target of /proc/self/exe); empty when it cannot be read.
std::filesystem::path RunningExecutable();

// "-game", "-windowed", "-load=" + level.
std::vector<std::string> GameArguments(const std::string& level);

// The programs LaunchGame tries, in order: the running program's file, then /proc/self/exe, which still
// starts it when the file was replaced by a rebuild.
std::vector<std::filesystem::path> GameExecutables();

// Starts the first of `executables` that starts with the game arguments and lets it run on. The child's
// process id, or nothing when none started.
std::optional<pid_t> LaunchGame(const std::string& level,
                                const std::vector<std::filesystem::path>& executables = GameExecutables());

} // namespace KestrinEngine::Platform
