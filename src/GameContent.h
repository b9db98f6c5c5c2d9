// GameContent: the names of the game's own content that the engine acts on by itself: its window's title,
// the stand-in and cursor pictures, the interface levels of menus and of the pause, the level and object
// that skipping to the end goes to, the player object, the volume buses and the sounds that the pause and a
// level switch touch. The engine holds no such name of its own; the game installs its record before the
// first engine is built (Game/TypeRegistrations), and an engine built without one names nothing.
#pragma once

#include <string>
#include <vector>

namespace KestrinEngine {

struct GameContent {
    std::string windowTitle;
    // The texture a failed load shows, and the one a texture shows while it loads.
    std::string errorTexture;
    std::string loadingTexture;
    // The mouse cursor drawn over the level.
    std::string cursorTexture;
    // Interface levels during which losing the window's focus does not pause the game.
    std::vector<std::string> menuLevels;
    // The interface level a pause shows.
    std::string pauseLevel;
    // The interface level of play: given back after a pause that began before any interface level was
    // shown, and shown when the game skips to its end.
    std::string playLevel;
    // Skipping to the end: the level it loads, and the object there the player is moved to.
    std::string endLevel;
    std::string finalCheckpoint;
    // The level's player object.
    std::string playerObject;
    // The levels the menu buttons load: the main menu, and the first level of play.
    std::string mainMenuLevel;
    std::string firstLevel;
    // The volume buses that the engine's volume requests and the window's focus set.
    std::string musicBus;
    std::string ambienceBus;
    std::string effectsBus;
    // The sound bank's global variable that tells the sounds whether the game is paused, and the music
    // events updated when it changes.
    std::string pausedVariable;
    std::vector<std::string> pauseMusic;
    // Sound events stopped at once when the level switches.
    std::vector<std::string> levelSwitchStops;
    // The sound event whose distance from the listener is printed at every update (to tune its curve).
    std::string distanceTracedSound;
};

// Installs the game's content (and hands the lower layers the names they act on: the player's to the
// gameplay contacts, the menu levels to the buttons, the traced sound to the
// bank cues); the record must outlive every engine built after this.
void InstallGameContent(const GameContent& content);
// The installed content; until something is installed, a record that names nothing.
const GameContent& InstalledGameContent();

} // namespace KestrinEngine
