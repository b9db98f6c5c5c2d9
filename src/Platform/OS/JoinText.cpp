// Joining names into one line of a message.
#include "Platform/OS/JoinText.h"

namespace KestrinEngine::Platform {

std::string JoinText(const std::vector<std::string>& parts, std::string_view separator)
{
    std::string joined;
    for (const std::string& part : parts) {
        if (!joined.empty())
            joined += separator;
        joined += part;
    }
    return joined;
}

} // namespace KestrinEngine::Platform
