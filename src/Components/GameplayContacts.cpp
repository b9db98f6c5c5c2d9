// The installed name of the player object.
#include "Components/GameplayContacts.h"

#include <utility>

namespace KestrinEngine {

namespace {

std::string& InstalledName()
{
    static std::string name;
    return name;
}

} // namespace

void InstallPlayerObjectName(std::string name)
{
    InstalledName() = std::move(name);
}

const std::string& PlayerObjectName()
{
    return InstalledName();
}

} // namespace KestrinEngine
