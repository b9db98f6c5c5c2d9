// The installed names of the levels the menu buttons load.
#include "Components/MenuLevelNames.h"

#include <utility>

namespace KestrinEngine {

namespace {

struct MenuLevels {
    std::string mainMenu;
    std::string firstLevel;
};

MenuLevels& Installed()
{
    static MenuLevels levels;
    return levels;
}

} // namespace

void InstallMenuLevelNames(std::string mainMenu, std::string firstLevel)
{
    Installed() = MenuLevels{std::move(mainMenu), std::move(firstLevel)};
}

const std::string& MainMenuLevelName()
{
    return Installed().mainMenu;
}

const std::string& FirstLevelName()
{
    return Installed().firstLevel;
}

} // namespace KestrinEngine
