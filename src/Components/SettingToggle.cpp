// SettingToggle.
#include "Components/SettingToggle.h"

namespace KestrinEngine {

SettingToggle::SettingToggle(GameObject* owner)
    : Component(owner)
{
}

SettingToggle::~SettingToggle() = default;

} // namespace KestrinEngine
