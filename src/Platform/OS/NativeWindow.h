// The editor's windows in the native window system: making one SDL window a child of another (X11
// re-parenting through the handles SDL gives), where a window stands on the screen, and its place inside its
// parent. SDL keeps the screen position a child had before it was re-parented and takes new positions as
// places inside the parent, so whatever compares a window with the global mouse position asks here. Under a
// video driver other than X11 nothing is re-parented and every answer is SDL's own.
#pragma once

#include <SDL.h>

namespace KestrinEngine::Platform {

// Makes `child` a child window of `parent`. The numbers of the child's position are kept as its place inside
// the parent. False, with nothing changed, when either window is not an X11 window.
bool ReparentWindow(SDL_Window* child, SDL_Window* parent);

// Makes a re-parented window a top-level window again, where it stands on the screen. Needed before its
// parent is destroyed when the child is to live on.
void UnparentWindow(SDL_Window* window);

// True when ReparentWindow made `window` a child of another window.
bool HasParentWindow(SDL_Window* window);

// The window's rectangle on the screen (root coordinates; its size as SDL reports it), whoever its parent is.
SDL_Rect ScreenRectangle(SDL_Window* window);

// The window's place inside its parent; for a top-level window its position on the screen.
SDL_Point PositionInParent(SDL_Window* window);
void MoveInParent(SDL_Window* window, int x, int y);

} // namespace KestrinEngine::Platform
