// SettingsButton: one quality button of the settings screen ("Low", "Med", "High"): it shows the active texture
// while the live setting is its value or the mouse is over it, and a click applies its value.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/ResourceHandle.h"
#include "Graphics/GraphicsSettings.h"

#include <functional>

namespace KestrinEngine {

class Texture;

class SettingsButton : public Component {
public:
    using Setter = std::function<void(QualitySetting)>;
    using Getter = std::function<QualitySetting()>;

    // Subscribes Awake on the owner and gives the owner a Sprite.
    explicit SettingsButton(GameObject* owner);
    ~SettingsButton() override;

    // What the screen builder binds: the setting's functions, this button's value and its two textures.
    void Bind(Setter setter, Getter getter, QualitySetting value, Texture* idle, Texture* active);

    void Awake(const Events::Awake* event);
    // Shows the texture for the live value and the mouse position.
    void Refresh(Input::InputManager* input);
    // Refresh, then a click over the button applies its value when it is not the live one.
    void OnLogicUpdate(const Events::LogicUpdate* event);

    QualitySetting GetValue() const { return value_; }
    Texture* GetShownTexture() const { return shownTexture_.Get(); }

private:
    bool MouseOver(Input::InputManager* input) const;

    Setter setter_;
    Getter getter_;
    QualitySetting value_ = QualityLow;
    ResourceHandle<Texture> idleTexture_;
    ResourceHandle<Texture> activeTexture_;
    ResourceHandle<Texture> shownTexture_;
    GameObject* subscribedSpace_ = nullptr;
};

} // namespace KestrinEngine
