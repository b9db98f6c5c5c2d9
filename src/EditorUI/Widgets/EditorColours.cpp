// The editor's colours.
#include "EditorUI/Widgets/EditorColours.h"

#include <cstdio>

namespace KestrinEngine::EditorColours {

// Converts the editor's packed colour words into SDL colours, display names and message colours,
// with no state of its own.
SDL_Color ToSDLColor(int colour)
{
    const auto word = static_cast<unsigned>(colour);
    return {static_cast<Uint8>(word & 0xFFu), static_cast<Uint8>((word >> 8) & 0xFFu),
            static_cast<Uint8>((word >> 16) & 0xFFu), 255};
}

std::string Name(int colour)
{
    // The mask drops the alpha byte, so a red word with another alpha is still named red.
    switch (colour & 0xFFFFFF) {
    case White: return "white";
    case Red: return "red";
    case Green: return "green";
    case Yellow: return "yellow";
    case Purple: return "purple";
    case Grey: return "grey";
    default: break;
    }
    const SDL_Color rgb = ToSDLColor(colour);
    // Seven characters and the terminator: 0x102030 has 0x30 in its red byte and gives "#302010".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.r, rgb.g, rgb.b);
    return text;
}

int ForLevel(int level)
{
    switch (level) {
    case 2: return Yellow;
    case 3: return Purple;
    case 4: return Green;
    case 5: return Red;
    default: return White;
    }
}

} // namespace KestrinEngine::EditorColours
