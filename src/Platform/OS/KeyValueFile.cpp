// Reading "key = value" settings files.
#include "Platform/OS/KeyValueFile.h"

#include "Platform/OS/TrimBlanks.h"

#include <fstream>

namespace KestrinEngine::Platform {

std::map<std::string, std::string> ReadKeyValueFile(const std::filesystem::path& path)
{
    std::map<std::string, std::string> pairs;
    std::ifstream file(path);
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
        pairs[TrimBlanks(trimmed.substr(0, equals))] = TrimBlanks(trimmed.substr(equals + 1));
    }
    return pairs;
}

} // namespace KestrinEngine::Platform
