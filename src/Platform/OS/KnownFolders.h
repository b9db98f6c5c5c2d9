// The user's known folders (Documents, Pictures and the like) as the desktop names them: the XDG user
// directories, with the home folder's usual names as the fallback.
#pragma once

#include <filesystem>
#include <string>

namespace KestrinEngine::Platform {

// The folder for "Documents", "Pictures", "Saved Games" or "Screenshots", ending with '/'. Documents and
// Pictures come from $XDG_DOCUMENTS_DIR / $XDG_PICTURES_DIR, then the user-dirs.dirs file of the XDG config
// folder, then $HOME/Documents and $HOME/Pictures. Empty for any other name or when no home folder is known.
// The folder is not created.
std::string GetKnownFolderPath(const std::string& folder);

// The user's home folder: $HOME, else the password database's entry; empty when neither is known.
std::filesystem::path GetHomeFolder();

// The XDG configuration folder: $XDG_CONFIG_HOME when absolute, else $HOME/.config.
std::filesystem::path GetConfigFolder();

// Creates `folder` with every missing parent; true when it exists as a folder afterwards.
bool CreateFolders(const std::filesystem::path& folder);

} // namespace KestrinEngine::Platform
