// SettingsButton.
#include "Components/SettingsButton.h"

#include "Core/GameObject.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"

#include <utility>

namespace KestrinEngine {

SettingsButton::SettingsButton(GameObject* owner)
    : SettingControl(owner)
{
}

SettingsButton::~SettingsButton() = default;

void SettingsButton::Bind(Setter setter, Getter getter, QualitySetting value, Texture* idle, Texture* active)
{
    setter_ = std::move(setter);
    getter_ = std::move(getter);
    value_ = value;
    idleTexture_.Set(idle);
    activeTexture_.Set(active);
}

void SettingsButton::Refresh(Input::InputManager* input)
{
    // A button that no screen builder bound has no setting to show.
    if (!getter_)
        return;
    const bool active = getter_() == value_ || MouseOver(input);
    shownTexture_ = active ? activeTexture_ : idleTexture_;
    if (shownTexture_)
        if (Sprite* sprite = owner_->GetComponent<Sprite>())
            sprite->SetTextureResource(shownTexture_.Get());
}

void SettingsButton::Click()
{
    if (getter_ && setter_ && getter_() != value_)
        setter_(value_);
}

} // namespace KestrinEngine
