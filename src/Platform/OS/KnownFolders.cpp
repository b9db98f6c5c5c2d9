// The user's known folders through the XDG user directories.
#include "Platform/OS/KnownFolders.h"

#include "Platform/OS/TrimBlanks.h"
#include "Platform/OS/StandardStreams.h"
#include "Platform/OS/UserAccount.h"
#include "Platform/OS/WholeFile.h"

#include <cstdlib>
#include <sstream>
#include <optional>
#include <system_error>

namespace KestrinEngine::Platform {

namespace {

// Finds the user's folders by trying sources in a fixed order: an environment variable, then the
// desktop's user-dirs.dirs file, then a usual name below the home folder. The XDG variables count
// only when they hold an absolute path. An unknown home folder travels through the lookups as an
// empty path, and the callers test for it before appending anything. An empty variable is treated
// like one that is not set, which also lets callers use front() on the value.
std::optional<std::string> Environment(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return std::string(value);
}

// One value of user-dirs.dirs: a shell-style line XDG_DOCUMENTS_DIR="$HOME/Documents". Only "$HOME/..." and
// absolute paths are valid there.
std::optional<std::string> ReadUserDirsEntry(const std::string& key, const std::filesystem::path& home)
{
    const std::filesystem::path path = GetConfigFolder() / "user-dirs.dirs";
    const WholeFile read = ReadWholeFile(path);
    if (!read && !read.missing)
        ReportError("The folder settings " + path.string() + " could not be read: " + read.error);
    std::istringstream file(read.text);
    std::string line;
    std::optional<std::string> result;
    while (std::getline(file, line)) {
        const auto start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#')
            continue;
        // The comparison takes in the '=', so a longer name that merely begins with the key does
        // not match.
        if (line.compare(start, key.size() + 1, key + "=") != 0)
            continue;
        std::string value = TrimBlanks(line.substr(start + key.size() + 1));
        // The quotes go only as a pair; the size test keeps a lone '"' from counting as both ends.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        // With the home "/home/me", "$HOME/Docs" becomes "/home/me/Docs": the five characters of
        // "$HOME" are replaced and the rest is kept.
        if (value.rfind("$HOME", 0) == 0)
            value = home.string() + value.substr(5);
        // A relative or empty value is passed over, so an earlier valid assignment stays in force.
        if (!value.empty() && value.front() == '/')
            result = value; // the last assignment wins, as in the shell
    }
    return result;
}

// An empty path becomes "/", so callers must rule out an unknown folder first.
std::string WithSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

std::string UserDirectory(const char* variable, const char* fallback)
{
    if (auto value = Environment(variable); value && value->front() == '/')
        return WithSlash(*value);
    // The home folder is needed both to expand "$HOME" in the file and for the fallback, so
    // without one neither is tried.
    const std::filesystem::path home = GetHomeFolder();
    if (home.empty())
        return {};
    if (auto value = ReadUserDirsEntry(variable, home))
        return WithSlash(*value);
    return WithSlash((home / fallback).string());
}

} // namespace

std::filesystem::path GetHomeFolder()
{
    if (auto home = Environment("HOME"))
        return *home;
    return GetUserAccount().home;
}

std::filesystem::path GetConfigFolder()
{
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory specification asks.
    if (auto config = Environment("XDG_CONFIG_HOME"); config && config->front() == '/')
        return *config;
    const std::filesystem::path home = GetHomeFolder();
    return home.empty() ? std::filesystem::path() : home / ".config";
}

std::string GetKnownFolderPath(const std::string& folder)
{
    if (folder == "Documents")
        return UserDirectory("XDG_DOCUMENTS_DIR", "Documents");
    if (folder == "Pictures")
        return UserDirectory("XDG_PICTURES_DIR", "Pictures");
    if (folder == "Screenshots") {
        const std::string pictures = UserDirectory("XDG_PICTURES_DIR", "Pictures");
        // The Pictures path already ends with '/', so "/home/me/Pictures/" becomes
        // "/home/me/Pictures/Screenshots/"; an empty path must stay empty, or the result would be
        // a relative folder.
        return pictures.empty() ? pictures : pictures + "Screenshots/";
    }
    if (folder == "Saved Games") {
        if (auto data = Environment("XDG_DATA_HOME"); data && data->front() == '/')
            return WithSlash(*data);
        const std::filesystem::path home = GetHomeFolder();
        return home.empty() ? std::string() : WithSlash((home / ".local/share").string());
    }
    return {};
}

bool CreateFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // This check alone decides the result, so the error from the creation is not looked at: a
    // folder that already existed counts as success, a plain file of that name does not.
    return std::filesystem::is_directory(folder, error);
}

} // namespace KestrinEngine::Platform
