// Trimming blanks.
#include "Platform/OS/TrimBlanks.h"

namespace KestrinEngine::Platform {

// Cuts the text from its first to its last kept character; text of only spaces and tabs gives an
// empty string.
std::string TrimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace KestrinEngine::Platform
