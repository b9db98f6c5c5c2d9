// IdrazelContent: this game's names for what the engine acts on by itself (GameContent): its window title,
// its menus and pause menu, the end of the game and its player, its volume buses and the music and weather
// sounds that the pause and a level switch touch.
#pragma once

#include "GameContent.h"

namespace KestrinEngine {

// The game's record, made once.
const GameContent& IdrazelContent();

} // namespace KestrinEngine
