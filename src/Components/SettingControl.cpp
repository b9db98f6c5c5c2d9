// SettingControl.
#include "Components/SettingControl.h"

#include "Components/ButtonComponent.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"

namespace KestrinEngine {

SettingControl::SettingControl(GameObject* owner) : Component(owner)
{
    // Without an owner there is nothing to subscribe to or draw on, and MouseOver then answers
    // false.
    if (!owner_)
        return;
    subscription_.SubscribeAwake<&SettingControl::Awake>(this);
    owner_->AddComponent<Sprite>();
}

SettingControl::~SettingControl()
{
    subscription_.Unsubscribe(this);
}

void SettingControl::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&SettingControl::OnLogicUpdate>(this);
}

void SettingControl::OnLogicUpdate(const Events::LogicUpdate* event)
{
    Input::InputManager* input = event ? event->Input : nullptr;
    // Refresh runs before the click is handled, so a change made by Click shows at the next
    // update. A null event still refreshes, without input, and cannot click.
    Refresh(input);
    if (input && input->IsLeftMouseTriggered() && MouseOver(input))
        Click();
}

void SettingControl::SetTextures(Texture* idle, Texture* active)
{
    idleTexture_.Set(idle);
    activeTexture_.Set(active);
}

Texture* SettingControl::Show(bool active)
{
    // The handle is copied, so textures replaced through SetTextures appear only after the next
    // Show.
    shownTexture_ = active ? activeTexture_ : idleTexture_;
    return shownTexture_.Get();
}

bool SettingControl::MouseOver(Input::InputManager* input) const
{
    return input && owner_ && IsMouseInsideObject(owner_->GetComponent<Transform>(), input->GetMousePosition());
}

} // namespace KestrinEngine
