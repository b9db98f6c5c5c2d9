// X11 re-parenting of SDL windows.
#include "Platform/OS/NativeWindow.h"

#include <SDL_syswm.h>

#include <X11/Xlib.h>

namespace KestrinEngine::Platform {

namespace {

// The window data under which a re-parented window keeps its parent.
constexpr const char* ParentKey = "KestrinEngine.NativeParent";

// The X11 connection and window id behind one SDL window. Id 0 is X11's None, so a default handle
// names no window, and GetX11Handle reports success only when both fields are set.
struct X11Handle {
    Display* display = nullptr;
    Window window = 0;
};

bool GetX11Handle(SDL_Window* window, X11Handle& handle)
{
    if (window == nullptr)
        return false;
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads this version to learn which layout of the struct the caller was
    // built with, so it must be filled in before the call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return false;
    handle.display = info.info.x11.display;
    handle.window = info.info.x11.window;
    return handle.display != nullptr && handle.window != 0;
}

} // namespace

bool ReparentWindow(SDL_Window* child, SDL_Window* parent)
{
    X11Handle childHandle;
    X11Handle parentHandle;
    // One XReparentWindow request travels over one connection and names both windows, so they must
    // share a display.
    if (!GetX11Handle(child, childHandle) || !GetX11Handle(parent, parentHandle) ||
        childHandle.display != parentHandle.display)
        return false;
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(child, &x, &y);
    XReparentWindow(childHandle.display, childHandle.window, parentHandle.window, x, y);
    // Xlib only queues the request above; XSync waits until the server has handled it, so the
    // re-parenting is no longer pending when the mark below is set.
    XSync(childHandle.display, False);
    // HasParentWindow tests this mark, and UnparentWindow clears it. Nothing here reads through
    // the stored pointer.
    SDL_SetWindowData(child, ParentKey, parent);
    return true;
}

void UnparentWindow(SDL_Window* window)
{
    X11Handle handle;
    if (!HasParentWindow(window) || !GetX11Handle(window, handle))
        return;
    // Taken while the window still sits in its parent. A child at (20, 30) in a parent whose
    // contents start at (100, 50) gives (120, 80), which becomes its place under the root window.
    const SDL_Rect onScreen = ScreenRectangle(window);
    XReparentWindow(handle.display, handle.window, DefaultRootWindow(handle.display), onScreen.x, onScreen.y);
    XSync(handle.display, False);
    SDL_SetWindowData(window, ParentKey, nullptr);
}

bool HasParentWindow(SDL_Window* window)
{
    return window != nullptr && SDL_GetWindowData(window, ParentKey) != nullptr;
}

SDL_Rect ScreenRectangle(SDL_Window* window)
{
    SDL_Rect rectangle{0, 0, 0, 0};
    if (window == nullptr)
        return rectangle;
    SDL_GetWindowSize(window, &rectangle.w, &rectangle.h);
    X11Handle handle;
    if (!GetX11Handle(window, handle)) {
        SDL_GetWindowPosition(window, &rectangle.x, &rectangle.y);
        return rectangle;
    }
    Window below = 0;
    // Translating the window's own corner (0, 0) to the root window gives the screen position
    // however deeply the window is nested.
    XTranslateCoordinates(handle.display, handle.window, DefaultRootWindow(handle.display), 0, 0, &rectangle.x,
                          &rectangle.y, &below);
    return rectangle;
}

SDL_Point PositionInParent(SDL_Window* window)
{
    SDL_Point position{0, 0};
    X11Handle handle;
    XWindowAttributes attributes;
    // X reports x and y relative to the current parent. XGetWindowAttributes returns 0 on failure,
    // and SDL's position is used then.
    if (HasParentWindow(window) && GetX11Handle(window, handle) &&
        XGetWindowAttributes(handle.display, handle.window, &attributes) != 0)
        return {attributes.x, attributes.y};
    if (window != nullptr)
        SDL_GetWindowPosition(window, &position.x, &position.y);
    return position;
}

void MoveInParent(SDL_Window* window, int x, int y)
{
    X11Handle handle;
    if (HasParentWindow(window) && GetX11Handle(window, handle)) {
        XMoveWindow(handle.display, handle.window, x, y);
        // Sends the queued move without waiting for the server's answer, which is cheaper than
        // XSync when moves follow each other quickly.
        XFlush(handle.display);
        return;
    }
    if (window != nullptr)
        SDL_SetWindowPosition(window, x, y);
}

} // namespace KestrinEngine::Platform
