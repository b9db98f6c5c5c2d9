// SettingToggle: an on/off button of the settings screen.
#pragma once

#include "Core/Component.h"

namespace KestrinEngine {

class SettingToggle : public Component {
public:
    explicit SettingToggle(GameObject* owner);
    ~SettingToggle() override;
};

} // namespace KestrinEngine
