// The login name of the user running the program, made safe for use as one folder name: the editor puts it
// into error reports and into the paths of its backups.
#pragma once

#include <string>
#include <string_view>

namespace KestrinEngine::Platform {

// The password database's entry for this process's user (getpwuid_r), else $USER, else "user"; made safe
// with MakeSafeFolderName.
std::string GetSafeLoginName();

// `name` with every character other than ASCII letters, digits, '-', '_' and '.' turned into '_', a leading
// '.' too (no hidden folder, never "." or ".."), cut to 64 characters; `fallback` when that leaves nothing.
std::string MakeSafeFolderName(std::string_view name, std::string_view fallback);

} // namespace KestrinEngine::Platform
