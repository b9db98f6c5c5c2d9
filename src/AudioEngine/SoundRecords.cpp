// Helpers of the sound records.
#include "AudioEngine/SoundRecords.h"

namespace KestrinEngine {

std::string ShortEventName(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash);
}

} // namespace KestrinEngine
