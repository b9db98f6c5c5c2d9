// SettingsButton.
#include "Components/SettingsButton.h"

#include "Components/ButtonComponent.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"

#include <utility>

namespace KestrinEngine {

SettingsButton::SettingsButton(GameObject* owner)
    : Component(owner)
{
    if (!owner_)
        return;
    owner_->AddComponent<Events::EventListener<Events::Awake>>()->Connect<&SettingsButton::Awake>(this);
    owner_->AddComponent<Sprite>();
}

SettingsButton::~SettingsButton()
{
    Events::DisconnectFrom<Events::Awake>(owner_, this);
    Events::DisconnectFrom<Events::LogicUpdate>(subscribedSpace_, this);
}

void SettingsButton::Bind(Setter setter, Getter getter, QualitySetting value, Texture* idle, Texture* active)
{
    setter_ = std::move(setter);
    getter_ = std::move(getter);
    value_ = value;
    idleTexture_.Set(idle);
    activeTexture_.Set(active);
}

void SettingsButton::Awake(const Events::Awake*)
{
    if (!owner_ || subscribedSpace_)
        return;
    GameObject* space = owner_->GetSpace();
    if (!space)
        return;
    subscribedSpace_ = space;
    space->AddComponent<Events::EventListener<Events::LogicUpdate>>()->Connect<&SettingsButton::OnLogicUpdate>(this);
}

bool SettingsButton::MouseOver(Input::InputManager* input) const
{
    return input && owner_ && IsMouseInsideObject(owner_->GetComponent<Transform>(), input->GetMousePosition());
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

void SettingsButton::OnLogicUpdate(const Events::LogicUpdate* event)
{
    Input::InputManager* input = event ? event->Input : nullptr;
    Refresh(input);
    if (!getter_ || !setter_ || !input || !input->IsLeftMouseTriggered() || !MouseOver(input))
        return;
    if (getter_() != value_)
        setter_(value_);
}

} // namespace KestrinEngine
