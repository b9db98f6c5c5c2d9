// SettingToggle: a check box of the settings screen: it shows "x" while its setting is on, and a click flips
// the setting.
#pragma once

#include "Components/SettingControl.h"

#include <functional>

namespace KestrinEngine {

class SettingToggle : public SettingControl {
public:
    using Setter = std::function<void(bool)>;
    using Getter = std::function<bool()>;

    // Gives the owner a centred SpriteText besides the control's Sprite.
    explicit SettingToggle(GameObject* owner);

    // What the screen builder binds: the setting's functions and the box's two textures.
    void Bind(Setter setter, Getter getter, Texture* off, Texture* on);

    // Shows the live state: "x" and the on texture while on, the hover texture or the off one otherwise.
    void Refresh(Input::InputManager* input) override;

protected:
    // A click over the box flips the setting.
    void Click() override;

private:
    Setter setter_;
    Getter getter_;
};

} // namespace KestrinEngine
