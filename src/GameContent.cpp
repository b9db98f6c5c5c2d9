// The one installed record of the game's content.
#include "GameContent.h"

#include "Components/GameplayContacts.h"

namespace KestrinEngine {

namespace {

const GameContent noContent;
const GameContent* installed = &noContent;

} // namespace

void InstallGameContent(const GameContent& content)
{
    installed = &content;
    InstallPlayerObjectName(content.playerObject);
}

const GameContent& InstalledGameContent()
{
    return *installed;
}

} // namespace KestrinEngine
