// The editor's own account of the pointer's screen position: each motion event's position in its window plus the
// window's place on the screen, unless the window system knows of a later move.
#include "EditorUI/EditorPointer.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

using KestrinEngine::EditorPointer;

namespace {

SDL_Event Motion(Uint32 window, int x, int y, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.windowID = window;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

SDL_Event Button(Uint32 type, Uint32 window, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event Wheel(Uint32 window)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = window;
    event.wheel.y = 1;
    return event;
}

} // namespace

TEST(EditorPointer, FollowsEachEventsWindowPositionPlusThatWindowsPlaceOnTheScreen)
{
    // Window 1 stands at the screen's corner, window 2 (a child of it, say) at (300, 40); window 9 is gone.
    const std::map<Uint32, SDL_Point> origins = {{1, {0, 0}}, {2, {300, 40}}};
    // The window system's answer, which lags behind the motion as it does under XTest input.
    SDL_Point system{640, 360};
    EditorPointer pointer(
        [&origins](Uint32 id) -> std::optional<SDL_Point> {
            const auto found = origins.find(id);
            return found == origins.end() ? std::nullopt : std::optional<SDL_Point>(found->second);
        },
        [&system] { return system; });

    struct Case {
        const char* name;
        std::optional<SDL_Event> event;
        std::optional<SDL_Point> systemMovesTo;
        int x, y;
    };
    const Case cases[] = {
        {"before any event the window system's answer", std::nullopt, std::nullopt, 640, 360},
        {"motion in the first window", Motion(1, 15, 25), std::nullopt, 15, 25},
        {"motion in the second window", Motion(2, 5, 6), std::nullopt, 305, 46},
        {"motion past the window's edge while a button holds the pointer", Motion(2, -20, 900), std::nullopt, 280, 940},
        {"a press comes after the motion and is not read", Button(SDL_MOUSEBUTTONDOWN, 1, 70, 80), std::nullopt, 280,
         940},
        {"nor is a release", Button(SDL_MOUSEBUTTONUP, 2, 1, 2), std::nullopt, 280, 940},
        {"motion in a window that is gone changes nothing", Motion(9, 500, 500), std::nullopt, 280, 940},
        {"nor motion of no window", Motion(0, 500, 500), std::nullopt, 280, 940},
        {"nor a touch posing as the mouse", Motion(1, 500, 500, SDL_TOUCH_MOUSEID), std::nullopt, 280, 940},
        {"nor the wheel", Wheel(1), std::nullopt, 280, 940},
        {"a warp the window system reports and no event has brought yet", std::nullopt, SDL_Point{1, 1}, 1, 1},
        {"the next event is newer again", Motion(1, 33, 44), std::nullopt, 33, 44},
    };
    for (const Case& c : cases) {
        if (c.systemMovesTo)
            system = *c.systemMovesTo;
        if (c.event)
            pointer.See(*c.event);
        EXPECT_EQ(pointer.Position().x, c.x) << c.name;
        EXPECT_EQ(pointer.Position().y, c.y) << c.name;
    }
}
