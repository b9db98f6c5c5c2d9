// The levels the menu buttons load by themselves: the main menu (a button that goes back, the settings
// screen's Back) and the first level of play (a button that starts the game). They are the game's content,
// installed with its record (InstallGameContent); until then empty, and such a button loads nothing.
#pragma once

#include <string>

namespace KestrinEngine {

void InstallMenuLevelNames(std::string mainMenu, std::string firstLevel);
const std::string& MainMenuLevelName();
const std::string& FirstLevelName();

} // namespace KestrinEngine
