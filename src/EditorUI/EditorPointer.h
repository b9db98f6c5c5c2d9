// EditorPointer: where the pointer stands on the screen, as the editor's own mouse events tell it. Each motion
// event gives a position inside its window; that window's place on the screen (re-parented windows included)
// turns it into a screen position. A button event comes after the motion that took the pointer there and is
// not read: a press or release made up by a program may carry a stale position. SDL's global mouse query
// cannot serve alone: with XTest input on some X servers it changes only when a button is pressed or
// released, while motion events arrive as they should. It still knows first of a move that no event has
// brought yet (a warp of the pointer), so its answer wins whenever it differs from what it said at the last
// event; before any event it is the only answer.
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

namespace KestrinEngine {

class EditorPointer {
public:
    // The screen position of a window's top-left corner, by SDL window id; nothing for a window that is gone.
    using WindowOrigin = std::function<std::optional<SDL_Point>(Uint32 windowId)>;
    // The window system's own idea of the pointer's screen position (SDL_GetGlobalMouseState).
    using SystemPosition = std::function<SDL_Point()>;

    EditorPointer(WindowOrigin origin, SystemPosition system);

    // Mouse motion moves the position; any other event, a touch posing as the mouse or motion in no known
    // window leaves it.
    void See(const SDL_Event& event);
    // The pointer's position on the screen.
    SDL_Point Position() const;

private:
    WindowOrigin origin_;
    SystemPosition system_;
    std::optional<SDL_Point> seen_;
    // What the window system answered when the last event was seen.
    SDL_Point systemAtEvent_{0, 0};
};

} // namespace KestrinEngine
