// SettingsScreenManager: builds and runs the settings screen.
#pragma once

#include "Core/Component.h"

namespace KestrinEngine {

class SettingsScreenManager : public Component {
public:
    explicit SettingsScreenManager(GameObject* owner);
    ~SettingsScreenManager() override;
};

} // namespace KestrinEngine
