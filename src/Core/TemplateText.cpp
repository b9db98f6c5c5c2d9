// Helpers for filling templates.
#include "Core/TemplateText.h"

#include "Platform/OS/WholeFile.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace KestrinEngine::TemplateText {

// Fills template text, checks names, converts text to and from Lua string bodies, and reads,
// replaces or extends files. The functions keep no state between calls. EscapeLuaString and
// UnescapeLuaString form a pair: an escape added to one must be added to the other. ReplaceFile
// writes a neighbouring file and renames it over the target, whereas AppendLineOnce reads the
// target first and then appends in place.
std::string ReplaceMarkers(const std::string& text, const std::vector<std::pair<std::string, std::string>>& markers)
{
    std::string result;
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t nearest = std::string::npos;
        const std::pair<std::string, std::string>* chosen = nullptr;
        for (const auto& marker : markers) {
            // An empty marker would match at every position without advancing, and the loop would
            // never end.
            if (marker.first.empty())
                continue;
            const std::size_t found = text.find(marker.first, position);
            // npos is the largest value, so a missing marker never wins. The strict comparison
            // keeps the earlier marker on a tie: with "A" listed before "AB", "xABy" has its "A"
            // replaced and keeps "B".
            if (found < nearest) {
                nearest = found;
                chosen = &marker;
            }
        }
        if (!chosen)
            break;
        result.append(text, position, nearest - position);
        result += chosen->second;
        position = nearest + chosen->first.size();
    }
    if (position < text.size())
        result.append(text, position, std::string::npos);
    return result;
}

bool IsIdentifier(const std::string& name)
{
    if (name.empty())
        return false;
    // Plain ASCII ranges keep the answer independent of the locale and refuse accented letters.
    const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!isLetter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return isLetter(c) || isDigit(c); });
}

bool IsLuaName(const std::string& name)
{
    static const std::array<const char*, 21> reserved = {
        "and", "break", "do",  "else", "elseif", "end",    "false",  "for",  "function", "goto", "if",
        "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",     "until"};
    // "while" is tested here because the array holds the other 21 reserved words.
    if (!IsIdentifier(name) || name == "while")
        return false;
    return std::none_of(reserved.begin(), reserved.end(), [&](const char* word) { return name == word; });
}

std::string EscapeLuaString(const std::string& text)
{
    std::string escaped;
    for (char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the control
        // character test; as unsigned they are copied unchanged, which keeps UTF-8 text readable.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': escaped += "\\\""; break;
        case '\\': escaped += "\\\\"; break;
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                char code[8];
                // Always three digits, since Lua reads up to three: byte 1 followed by the
                // character 2 gives \0012, whereas \12 would read back as a newline.
                std::snprintf(code, sizeof code, "\\%03u", static_cast<unsigned>(byte));
                escaped += code;
            } else {
                escaped += c;
            }
        }
    }
    return escaped;
}

std::optional<std::string> UnescapeLuaString(const std::string& body)
{
    std::string text;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '"')
            return std::nullopt;
        if (c != '\\') {
            text += c;
            continue;
        }
        // Steps onto the character after the backslash; a body ending in a lone backslash is
        // refused.
        if (++i == body.size())
            return std::nullopt;
        switch (body[i]) {
        case '"': text += '"'; break;
        case '\\': text += '\\'; break;
        case 'n': text += '\n'; break;
        case 'r': text += '\r'; break;
        case 't': text += '\t'; break;
        default: {
            // A control character as three decimal digits.
            if (i + 3 > body.size())
                return std::nullopt;
            const std::string digits = body.substr(i, 3);
            if (!std::all_of(digits.begin(), digits.end(), [](char d) { return d >= '0' && d <= '9'; }))
                return std::nullopt;
            const int code = std::stoi(digits);
            // Three digits can reach 999, but a byte ends at 255.
            if (code > 255)
                return std::nullopt;
            text += static_cast<char>(code);
            // Skips two digits; the loop's own increment passes the third.
            i += 2;
        }
        }
    }
    return text;
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string* error)
{
    Platform::WholeFile file = Platform::ReadWholeFile(path);
    if (error)
        *error = file.error;
    if (!file)
        return std::nullopt;
    // A member of a local is not moved implicitly, so without std::move the whole text would be
    // copied.
    return std::move(file.text);
}

bool ReplaceFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::path temporary = path;
    // The temporary file stands in the target's folder, which keeps the rename within one
    // directory: "a.lua" is written as "a.lua.writing".
    temporary += ".writing";
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file << text;
        // Closing flushes the stream, so a late write error is seen before the old file is
        // replaced.
        file.close();
        if (file.fail()) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool AppendLineOnce(const std::filesystem::path& path, const std::string& line)
{
    // An unreadable or missing file counts as empty, and the append below may then create it.
    const std::string existing = ReadWholeFile(path).value_or("");
    std::istringstream lines(existing);
    std::string present;
    while (std::getline(lines, present)) {
        // getline leaves the carriage return of a CRLF ending, which would hide an equal line.
        if (!present.empty() && present.back() == '\r')
            present.pop_back();
        if (present == line)
            return true;
    }
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file)
        return false;
    // Ends an unfinished last line first: "a" plus "b" becomes two lines, not "ab".
    if (!existing.empty() && existing.back() != '\n')
        file << "\n";
    file << line << "\n";
    file.close();
    return !file.fail();
}

} // namespace KestrinEngine::TemplateText
