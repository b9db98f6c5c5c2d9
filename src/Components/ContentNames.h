// The names of the game's content that the components act on by themselves: the player object (the gameplay
// contacts), the main menu (a button that goes back, the settings screen's Back) and the first level of play
// (a button that starts the game). Installed with the game's content record (InstallGameContent); until then
// empty: no object is the player and such a button loads nothing.
#pragma once

#include <string>

namespace KestrinEngine {

struct ContentNames {
    std::string playerObject;
    std::string mainMenuLevel;
    std::string firstLevel;
};

void InstallContentNames(ContentNames names);
const ContentNames& InstalledContentNames();

} // namespace KestrinEngine
