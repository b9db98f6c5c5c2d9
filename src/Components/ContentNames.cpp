// The installed names of the game's content.
#include "Components/ContentNames.h"

#include <utility>

namespace KestrinEngine {

namespace {

ContentNames& Installed()
{
    static ContentNames names;
    return names;
}

} // namespace

void InstallContentNames(ContentNames names)
{
    Installed() = std::move(names);
}

const ContentNames& InstalledContentNames()
{
    return Installed();
}

} // namespace KestrinEngine
