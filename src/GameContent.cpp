// The one installed record of the game's content.
#include "GameContent.h"

namespace KestrinEngine {

namespace {

const GameContent noContent;
const GameContent* installed = &noContent;

} // namespace

void InstallGameContent(const GameContent& content)
{
    installed = &content;
}

const GameContent& InstalledGameContent()
{
    return *installed;
}

} // namespace KestrinEngine
