// SettingsButton.
#include "Components/SettingsButton.h"

#include "Core/GameObject.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"

#include <utility>

namespace KestrinEngine {

void SettingsButton::Bind(Setter setter, Getter getter, QualitySetting value, Texture* idle, Texture* active)
{
    setter_ = std::move(setter);
    getter_ = std::move(getter);
    value_ = value;
    SetTextures(idle, active);
}

void SettingsButton::Refresh(Input::InputManager* input)
{
    // A button that no screen builder bound has no setting to show.
    if (!getter_)
        return;
    // When the chosen texture is null the sprite keeps the one it had. Several buttons can look
    // active at once: the live one and the one under the mouse.
    if (Texture* shown = Show(getter_() == value_ || MouseOver(input)))
        if (Sprite* sprite = owner_->GetComponent<Sprite>())
            sprite->SetTextureResource(shown);
}

void SettingsButton::Click()
{
    // A click on the button that is already live does not call the setter, so the same quality is
    // not applied again.
    if (getter_ && setter_ && getter_() != value_)
        setter_(value_);
}

} // namespace KestrinEngine
