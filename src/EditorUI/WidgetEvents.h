// The widget kit's share of the window-system events, offered before the driver's own handling: the open
// drop-down list sees every left press first (a press on it picks a row and closes it) and takes the wheel
// over it; the focused text box takes typed text, its editing keys (Backspace, Delete, Tab, the cursor keys,
// Return), the clipboard keys (Ctrl+C, Ctrl+X, Ctrl+V) and select-all (Ctrl+A) (a double click on a box selects
// its slot in the box's own update, which sees the press that focused it in the same frame); the text
// boxes of the shown object editor tidy their numbers on every single left click and are offered every
// dropped file.
#pragma once

#include <SDL.h>

namespace KestrinEngine {

struct DriverContext;

// True when a widget took the event: the driver then does nothing more with it.
bool SendToWidgets(DriverContext& context, const SDL_Event& event);

} // namespace KestrinEngine
