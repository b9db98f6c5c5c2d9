// Detection of a run without a screen.
#include "Platform/OS/Headless.h"

#include <cstdlib>
#include <cstring>

namespace KestrinEngine::Platform {

namespace {

// Decides from the environment alone whether a screen can be expected; the tests run in order and
// the first that holds answers true. A display variable that is set but empty counts as not set.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

} // namespace

bool IsHeadless()
{
    // "0" does not force a run with a screen; it only leaves the decision to the tests below.
    if (const char* value = std::getenv("KESTRIN_HEADLESS"); value && *value && std::strcmp(value, "0") != 0)
        return true;
    if (const char* driver = std::getenv("SDL_VIDEODRIVER");
        driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return true;
    return !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY");
}

} // namespace KestrinEngine::Platform
