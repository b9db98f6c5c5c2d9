// SettingToggle.
#include "Components/SettingToggle.h"

#include "Components/ButtonComponent.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"
#include "Graphics/Texture.h"

#include <utility>

namespace KestrinEngine {

SettingToggle::SettingToggle(GameObject* owner)
    : Component(owner)
{
    if (!owner_)
        return;
    owner_->AddComponent<Events::EventListener<Events::Awake>>()->Connect<&SettingToggle::Awake>(this);
    owner_->AddComponent<Sprite>();
    owner_->AddComponent<SpriteText>()->centerAlignment_ = true;
}

SettingToggle::~SettingToggle()
{
    Events::DisconnectFrom<Events::Awake>(owner_, this);
    Events::DisconnectFrom<Events::LogicUpdate>(subscribedSpace_, this);
}

void SettingToggle::Bind(Setter setter, Getter getter, Texture* off, Texture* on)
{
    setter_ = std::move(setter);
    getter_ = std::move(getter);
    offTexture_.Set(off);
    onTexture_.Set(on);
}

void SettingToggle::Awake(const Events::Awake*)
{
    if (!owner_ || subscribedSpace_)
        return;
    GameObject* space = owner_->GetSpace();
    if (!space)
        return;
    subscribedSpace_ = space;
    space->AddComponent<Events::EventListener<Events::LogicUpdate>>()->Connect<&SettingToggle::OnLogicUpdate>(this);
}

bool SettingToggle::MouseOver(Input::InputManager* input) const
{
    return input && owner_ && IsMouseInsideObject(owner_->GetComponent<Transform>(), input->GetMousePosition());
}

void SettingToggle::Refresh(Input::InputManager* input)
{
    // A box that no screen builder bound has no setting to show.
    if (!getter_)
        return;
    const bool on = getter_();
    shownTexture_ = (on || MouseOver(input)) ? onTexture_ : offTexture_;
    if (SpriteText* text = owner_->GetComponent<SpriteText>())
        text->Text.assign(on ? 1u : 0u, 'x');
    if (Sprite* sprite = owner_->GetComponent<Sprite>())
        sprite->SetTextureResource(shownTexture_.Get());
}

void SettingToggle::OnLogicUpdate(const Events::LogicUpdate* event)
{
    Input::InputManager* input = event ? event->Input : nullptr;
    Refresh(input);
    if (getter_ && setter_ && input && input->IsLeftMouseTriggered() && MouseOver(input))
        setter_(!getter_());
}

} // namespace KestrinEngine
