// Whether this run has no one in front of a screen: then nothing may wait for a click (message boxes take
// their default answer) and nothing is opened on the desktop.
#pragma once

namespace KestrinEngine::Platform {

// True when KESTRIN_HEADLESS is set to anything but "" or "0", when SDL_VIDEODRIVER names a driver without a
// screen ("dummy", "offscreen"), or when neither DISPLAY nor WAYLAND_DISPLAY is set.
bool IsHeadless();

} // namespace KestrinEngine::Platform
