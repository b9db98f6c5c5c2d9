// SettingsButton: the menu button that opens the settings screen.
#pragma once

#include "Core/Component.h"

namespace KestrinEngine {

class SettingsButton : public Component {
public:
    explicit SettingsButton(GameObject* owner);
    ~SettingsButton() override;
};

} // namespace KestrinEngine
