// Helpers of the generators that fill designers' templates: literal marker replacement, identifier checks,
// Lua string escaping and whole-file reading and replacing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace KestrinEngine::TemplateText {

// Replaces every occurrence of each marker in `text` by its replacement, literally and in one pass: text
// that a replacement brings in is never searched again. At one position the first listed marker wins.
std::string ReplaceMarkers(const std::string& text, const std::vector<std::pair<std::string, std::string>>& markers);

// [A-Za-z_][A-Za-z0-9_]*: safe as a file name, a Lua name and a C++ name.
bool IsIdentifier(const std::string& name);
// An identifier that is not one of Lua's reserved words.
bool IsLuaName(const std::string& name);

// The body of a double-quoted Lua string literal that reads back as `text` exactly.
std::string EscapeLuaString(const std::string& text);
// The text a string literal's body written by EscapeLuaString stands for; nothing for a body that
// EscapeLuaString cannot have written (an unknown or unfinished escape, a bare double quote).
std::optional<std::string> UnescapeLuaString(const std::string& body);

// The whole file, or nothing when it cannot be read; `error` (when given) then says why, in the system's words.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error = nullptr);
// Replaces `path` by `text` through a temporary file, so a failed write leaves the old file whole.
bool ReplaceFile(const std::filesystem::path& path, const std::string& text);
// Adds `line` as a line of its own at the end of `path` unless the file already has that line.
bool AppendLineOnce(const std::filesystem::path& path, const std::string& line);

} // namespace KestrinEngine::TemplateText
