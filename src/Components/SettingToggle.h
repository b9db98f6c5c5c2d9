// SettingToggle: a check box of the settings screen: it shows "x" while its setting is on, and a click flips
// the setting.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/ResourceHandle.h"

#include <functional>

namespace KestrinEngine {

class Texture;

class SettingToggle : public Component {
public:
    using Setter = std::function<void(bool)>;
    using Getter = std::function<bool()>;

    // Subscribes Awake on the owner and gives the owner a Sprite and a centred SpriteText.
    explicit SettingToggle(GameObject* owner);
    ~SettingToggle() override;

    // What the screen builder binds: the setting's functions and the box's two textures.
    void Bind(Setter setter, Getter getter, Texture* off, Texture* on);

    void Awake(const Events::Awake* event);
    // Shows the live state: "x" and the on texture while on, the hover texture or the off one otherwise.
    void Refresh(Input::InputManager* input);
    // Refresh, then a click over the box flips the setting.
    void OnLogicUpdate(const Events::LogicUpdate* event);

    Texture* GetShownTexture() const { return shownTexture_.Get(); }

private:
    bool MouseOver(Input::InputManager* input) const;

    Setter setter_;
    Getter getter_;
    ResourceHandle<Texture> offTexture_;
    ResourceHandle<Texture> onTexture_;
    ResourceHandle<Texture> shownTexture_;
    GameObject* subscribedSpace_ = nullptr;
};

} // namespace KestrinEngine
