// The editor's colours: 32-bit words that hold an SDL_Color in memory order, red in the lowest byte, then
// green, blue and alpha. The editor writes them with an alpha byte of 0 and draws every colour opaque.
#pragma once

#include <SDL.h>

#include <string>

namespace KestrinEngine::EditorColours {

inline constexpr int Red = 0x0000FF; // errors and refusals
inline constexpr int Green = 0x00FF00; // confirmations
inline constexpr int Yellow = 0x00FFFF; // warnings
inline constexpr int Purple = 0xC800C8; // hints and "Help: " lines
inline constexpr int Grey = 0x646464; // unavailable options
inline constexpr int White = 0xFFFFFF; // labels and plain lines

// The colour word as an opaque SDL colour.
SDL_Color ToSDLColor(int colour);

// "white", "red", "green", "yellow", "purple", "grey", or "#rrggbb" for any other colour.
std::string Name(int colour);

// The colour of a console message level in the message window: 2 yellow, 3 purple, 4 green, 5 red, any
// other white.
int ForLevel(int level);

} // namespace KestrinEngine::EditorColours
