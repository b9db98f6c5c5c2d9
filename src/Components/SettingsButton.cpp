// SettingsButton.
#include "Components/SettingsButton.h"

namespace KestrinEngine {

SettingsButton::SettingsButton(GameObject* owner)
    : Component(owner)
{
}

SettingsButton::~SettingsButton() = default;

} // namespace KestrinEngine
