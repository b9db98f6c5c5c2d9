// The one installed record of the game's content.
#include "GameContent.h"

#include "AudioEngine/BankCue.h"
#include "Components/ContentNames.h"

namespace KestrinEngine {

namespace {

const GameContent noContent;
const GameContent* installed = &noContent;

} // namespace

void InstallGameContent(const GameContent& content)
{
    installed = &content;
    InstallContentNames({content.playerObject, content.mainMenuLevel, content.firstLevel});
    BankCue::TraceDistanceOf(content.distanceTracedSound);
}

const GameContent& InstalledGameContent()
{
    return *installed;
}

} // namespace KestrinEngine
