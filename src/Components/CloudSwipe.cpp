// CloudSwipe: stored settings only; the subscription keeps the space's LogicUpdate listener in place.
#include "Components/CloudSwipe.h"

#include "Core/EventListener.h"
#include "Core/GameObject.h"

namespace KestrinEngine {

CloudSwipe::CloudSwipe(GameObject* owner)
    : Component(owner)
{
    if (owner_)
        owner_->AddComponent<Events::EventListener<Events::Awake>>()->Connect<&CloudSwipe::Awake>(this);
}

CloudSwipe::~CloudSwipe()
{
    Events::DisconnectFrom<Events::Awake>(owner_, this);
    Events::DisconnectFrom<Events::LogicUpdate>(subscribedSpace_, this);
}

void CloudSwipe::Register(ComponentRegistration<CloudSwipe>& registration)
{
    registration.Member<VariableKind::Float>("SwipeTime", &CloudSwipe::SwipeTime);
    registration.Member<VariableKind::Vec3>("StartOffsetFromCamera", &CloudSwipe::StartOffsetFromCamera);
}

void CloudSwipe::Awake(const Events::Awake*)
{
    GameObject* space = owner_ ? owner_->GetSpace() : nullptr;
    if (!space)
        return;
    subscribedSpace_ = space;
    space->AddComponent<Events::EventListener<Events::LogicUpdate>>()->Connect<&CloudSwipe::OnLogicUpdate>(this);
}

void CloudSwipe::OnLogicUpdate(const Events::LogicUpdate*)
{
}

} // namespace KestrinEngine
