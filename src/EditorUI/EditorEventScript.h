// The test switch KESTRIN_EVENT_SCRIPT: a text file of window-system events (mouse, keys, typed text, file
// drops, window commands) and test requests (an interface dump, a mark on standard output), each at the frame
// it names. The editor pushes each frame's events into SDL's event queue at the end of the frame before, so
// they reach the editor and the engine at that frame's event step, as a user's would, whatever the machine's
// speed. The format is documented in the README:
//   # comment                      frame <n>      wait <n>
//   motion <window> <x> <y>        down <window> <x> <y> [left|middle|right] [clicks]
//   up <window> <x> <y> [button]   click <window> <x> <y> [button]     wheel <window> <dx> <dy>
//   key down|up|press [ctrl] [shift] [alt] <SDL key name>              text <window> <text>
//   drop <window> <path>           close <window>   resize <window> <w> <h>   move <window> <x> <y>
//   dump [label]                   mark <text>      quit
// Windows are named back, quick, properties, console or game.
#pragma once

#include <SDL.h>

#include <string>
#include <vector>

namespace KestrinEngine {

class EditorEventScript {
public:
    enum class Action {
        Motion,
        ButtonDown,
        ButtonUp,
        Click,
        Wheel,
        KeyDown,
        KeyUp,
        KeyPress,
        Text,
        Drop,
        Close,
        Resize,
        Move,
        Dump,
        Mark,
        Quit,
    };
    struct Step {
        long frame = 1;
        int line = 0;
        Action action = Action::Mark;
        std::string window; // back, quick, properties, console or game; empty where none is named
        int x = 0;
        int y = 0;
        Uint8 button = SDL_BUTTON_LEFT;
        Uint8 clicks = 1;
        SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
        Uint16 modifiers = KMOD_NONE;
        std::string text; // typed text, dropped path, dump label or mark
    };

    // Reads the script's text; a line it cannot read is skipped and described in `problems` with its number.
    static EditorEventScript Parse(const std::string& text, std::vector<std::string>& problems);

    // The steps of one frame, in file order.
    std::vector<const Step*> StepsAt(long frame) const;
    const std::vector<Step>& Steps() const { return steps_; }
    long LastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

    static bool IsWindowName(const std::string& name);

private:
    std::vector<Step> steps_;
};

} // namespace KestrinEngine
