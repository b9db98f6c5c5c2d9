// CloudSwipe: stored settings only; the subscription keeps the space's LogicUpdate listener in place.
#include "Components/CloudSwipe.h"

#include "Core/GameObject.h"

namespace KestrinEngine {

// Registers two settings and hooks up an update handler in two steps: the constructor subscribes
// Awake, and Awake subscribes OnLogicUpdate.
CloudSwipe::CloudSwipe(GameObject* owner) : Component(owner)
{
    subscription_.SubscribeAwake<&CloudSwipe::Awake>(this);
}

CloudSwipe::~CloudSwipe()
{
    subscription_.Unsubscribe(this);
}

// Unlike a component that draws or is hit-tested, this one requires no other, since nothing here
// reads a Transform or Sprite.
void CloudSwipe::Register(ComponentRegistration<CloudSwipe>& registration)
{
    registration.Member<VariableKind::Float>("SwipeTime", &CloudSwipe::SwipeTime);
    registration.Member<VariableKind::Vec3>("StartOffsetFromCamera", &CloudSwipe::StartOffsetFromCamera);
}

void CloudSwipe::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&CloudSwipe::OnLogicUpdate>(this);
}

void CloudSwipe::OnLogicUpdate(const Events::LogicUpdate*)
{
}

} // namespace KestrinEngine
