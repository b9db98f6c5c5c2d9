// SettingsButton: one quality button of the settings screen ("Low", "Med", "High"): it shows the active texture
// while the live setting is its value or the mouse is over it, and a click applies its value.
#pragma once

#include "Components/SettingControl.h"
#include "Graphics/GraphicsSettings.h"

#include <functional>

namespace KestrinEngine {

class SettingsButton : public SettingControl {
public:
    using Setter = std::function<void(QualitySetting)>;
    using Getter = std::function<QualitySetting()>;

    using SettingControl::SettingControl;

    // What the screen builder binds: the setting's functions, this button's value and its two textures.
    void Bind(Setter setter, Getter getter, QualitySetting value, Texture* idle, Texture* active);

    // Shows the texture for the live value and the mouse position.
    void Refresh(Input::InputManager* input) override;

    QualitySetting GetValue() const { return value_; }

protected:
    // A click over the button applies its value when it is not the live one.
    void Click() override;

private:
    Setter setter_;
    Getter getter_;
    QualitySetting value_ = QualityLow;
};

} // namespace KestrinEngine
