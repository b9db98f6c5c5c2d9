// EditorPointer.
#include "EditorUI/EditorPointer.h"

#include <utility>

namespace KestrinEngine {

// See adds a motion's place in its window to that window's screen origin and notes the system's
// answer at that moment; Position compares the system's present answer with that note to choose
// between the two.
EditorPointer::EditorPointer(WindowOrigin origin, SystemPosition system)
    : origin_(std::move(origin))
    , system_(std::move(system))
{
}

void EditorPointer::See(const SDL_Event& event)
{
    if (event.type != SDL_MOUSEMOTION || event.motion.which == SDL_TOUCH_MOUSEID || event.motion.windowID == 0 ||
        !origin_)
        return;
    const std::optional<SDL_Point> origin = origin_(event.motion.windowID);
    if (!origin)
        return;
    // A window at (100, 50) and motion at (20, 30) give (120, 80).
    seen_ = SDL_Point{origin->x + event.motion.x, origin->y + event.motion.y};
    systemAtEvent_ = system_ ? system_() : SDL_Point{0, 0};
}

SDL_Point EditorPointer::Position() const
{
    const SDL_Point system = system_ ? system_() : SDL_Point{0, 0};
    // Without a system function both answers are (0, 0), so a seen position stands.
    if (!seen_ || system.x != systemAtEvent_.x || system.y != systemAtEvent_.y)
        return system;
    return *seen_;
}

} // namespace KestrinEngine
