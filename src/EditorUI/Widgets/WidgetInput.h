// What the widgets read of the mouse and the keyboard: the last mouse position recorded for an editor window,
// whether the pointer is inside a window on the screen, the left button, the single click and the double click
// of this frame and Return. The driver, which sees every event, implements it.
#pragma once

#include <SDL.h>
#include <glm/vec3.hpp>

namespace KestrinEngine {

class WidgetInput {
public:
    virtual ~WidgetInput() = default;
    // The last mouse position recorded for the editor window of that SDL window (the properties window's for
    // any window that is none of the others).
    virtual glm::vec3 WindowMouse(SDL_Window* window) const = 0;
    // The mouse position on the screen.
    virtual SDL_Point GlobalMousePosition() const = 0;
    // The global mouse position inside the window's rectangle on the screen (edges count).
    virtual bool IsMouseInWindow(SDL_Window* window) const = 0;
    virtual bool LeftButtonDown() const = 0;
    // A single left click happened this frame in that window. A widget's press starts only with a click in
    // its own window: the last mouse position recorded for a window stays where the pointer left it.
    virtual bool ClickedIn(SDL_Window* window) const = 0;
    // The press of a left double (or triple...) click happened this frame in that window.
    virtual bool DoubleClickedIn(SDL_Window* window) const = 0;
    // Return went down this frame.
    virtual bool ReturnTriggered() const = 0;
};

} // namespace KestrinEngine
