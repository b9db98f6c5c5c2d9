// The battery's charge through SDL.
#include "Platform/OS/Battery.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace KestrinEngine::Platform {

// Gives the charge as a whole percent. KESTRIN_BATTERY_PERCENT, when not empty, decides alone: a
// value that fails the check gives no reading and SDL is not asked.
std::optional<int> BatteryPercent()
{
    if (const char* standIn = std::getenv("KESTRIN_BATTERY_PERCENT"); standIn && *standIn) {
        char* end = nullptr;
        const long percent = std::strtol(standIn, &end, 10);
        // "85%" stops the parse at '%' and "none" at its first letter, so both give no reading.
        if (*end != '\0' || percent < 0 || percent > 100) {
            return std::nullopt;
        }
        return static_cast<int>(percent);
    }
    int seconds = -1;
    int percent = -1;
    SDL_GetPowerInfo(&seconds, &percent);
    if (seconds == -1 || percent < 0) {
        return std::nullopt;
    }
    return percent;
}

} // namespace KestrinEngine::Platform
