// IdrazelContent: this game's names for what the engine acts on by itself (GameContent): its window title,
// its menus and pause menu, the end of the game and its player, its volume buses and the music and weather
// sounds that the pause and a level switch touch; and the music its sound player starts (IdrazelMusic).
#pragma once

#include "AudioEngine/SoundPlayer.h"
#include "GameContent.h"

namespace KestrinEngine {

// The game's record, made once.
const GameContent& IdrazelContent();

// The sound player's music: the underworld's and the main menu's, and the wind over the menu's music.
const SoundPlayer::Music& IdrazelMusic();

} // namespace KestrinEngine
