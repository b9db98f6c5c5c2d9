// EditorPointer.
#include "EditorUI/EditorPointer.h"

#include <utility>

namespace KestrinEngine {

EditorPointer::EditorPointer(WindowOrigin origin, SystemPosition system)
    : origin_(std::move(origin))
    , system_(std::move(system))
{
}

void EditorPointer::See(const SDL_Event& event)
{
    Uint32 windowId = 0;
    int x = 0;
    int y = 0;
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        windowId = event.motion.windowID;
        x = event.motion.x;
        y = event.motion.y;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return;
        windowId = event.button.windowID;
        x = event.button.x;
        y = event.button.y;
        break;
    default: return;
    }
    if (windowId == 0 || !origin_)
        return;
    const std::optional<SDL_Point> origin = origin_(windowId);
    if (!origin)
        return;
    seen_ = SDL_Point{origin->x + x, origin->y + y};
    systemAtEvent_ = system_ ? system_() : SDL_Point{0, 0};
}

SDL_Point EditorPointer::Position() const
{
    const SDL_Point system = system_ ? system_() : SDL_Point{0, 0};
    if (!seen_ || system.x != systemAtEvent_.x || system.y != systemAtEvent_.y)
        return system;
    return *seen_;
}

} // namespace KestrinEngine
