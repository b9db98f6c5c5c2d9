// Reading "key = value" settings files.
#include "Platform/OS/KeyValueFile.h"

#include "Platform/OS/StandardStreams.h"
#include "Platform/OS/TrimBlanks.h"
#include "Platform/OS/WholeFile.h"

#include <sstream>

namespace KestrinEngine::Platform {

// Reads the whole file into memory, then splits it line by line into a map sorted by key. A failed
// read is not fatal: the caller gets whatever pairs the text yields and cannot tell a missing file
// from an empty one.
std::map<std::string, std::string> ReadKeyValueFile(const std::filesystem::path& path)
{
    std::map<std::string, std::string> pairs;
    const WholeFile read = ReadWholeFile(path);
    // A missing file is normal and stays silent; only other failures are reported.
    if (!read && !read.missing) {
        ReportError("The settings file " + path.string() + " could not be read: " + read.error);
    }
    std::istringstream file(read.text);
    std::string line;
    while (std::getline(file, line)) {
        const std::string trimmed = TrimBlanks(line);
        if (trimmed.empty() || trimmed.front() == '#') {
            continue;
        }
        const auto equals = trimmed.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        // The split is at the first '=', so "Log Issue = a=b" gives the key "Log Issue" and the
        // value "a=b".
        pairs[TrimBlanks(trimmed.substr(0, equals))] = TrimBlanks(trimmed.substr(equals + 1));
    }
    return pairs;
}

} // namespace KestrinEngine::Platform
