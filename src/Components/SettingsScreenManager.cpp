// SettingsScreenManager.
#include "Components/SettingsScreenManager.h"

namespace KestrinEngine {

SettingsScreenManager::SettingsScreenManager(GameObject* owner)
    : Component(owner)
{
}

SettingsScreenManager::~SettingsScreenManager() = default;

} // namespace KestrinEngine
