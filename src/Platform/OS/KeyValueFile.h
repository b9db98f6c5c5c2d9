// The installation's small settings files: one "key = value" per line, blanks around both trimmed, '#' at
// the start of a line for a comment, lines without '=' ignored. Keys may hold spaces ("Log Issue").
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace KestrinEngine::Platform {

// The pairs of the file, a later line winning over an earlier one with the same key; empty when the file is
// missing or unreadable (an unreadable one is reported through ReportError with the system's reason).
std::map<std::string, std::string> ReadKeyValueFile(const std::filesystem::path& path);

} // namespace KestrinEngine::Platform
