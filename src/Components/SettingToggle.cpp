// SettingToggle.
#include "Components/SettingToggle.h"

#include "Core/GameObject.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"
#include "Graphics/Texture.h"

#include <utility>

namespace KestrinEngine {

SettingToggle::SettingToggle(GameObject* owner) : SettingControl(owner)
{
    // The base constructor has already added the Sprite by now; only the text for the tick is
    // added here.
    if (owner_)
        owner_->AddComponent<SpriteText>()->centerAlignment_ = true;
}

void SettingToggle::Bind(Setter setter, Getter getter, Texture* off, Texture* on)
{
    setter_ = std::move(setter);
    getter_ = std::move(getter);
    SetTextures(off, on);
}

void SettingToggle::Refresh(Input::InputManager* input)
{
    // A box that no screen builder bound has no setting to show.
    if (!getter_)
        return;
    const bool on = getter_();
    // Hovering alone picks the active texture too, so the tick, not the picture, tells the state.
    Texture* shown = Show(on || MouseOver(input));
    // Assigns one "x" or zero of them, so a tick from an earlier update is cleared when the
    // setting is off.
    if (SpriteText* text = owner_->GetComponent<SpriteText>())
        text->Text.assign(on ? 1u : 0u, 'x');
    if (Sprite* sprite = owner_->GetComponent<Sprite>())
        sprite->SetTextureResource(shown);
}

void SettingToggle::Click()
{
    // The new value comes from the live setting, not from a stored copy: a setting that is on now
    // gets false, even if it was changed elsewhere.
    if (getter_ && setter_)
        setter_(!getter_());
}

} // namespace KestrinEngine
