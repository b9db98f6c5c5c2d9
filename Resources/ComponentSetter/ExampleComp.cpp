// REPLACE.
#include "Components/REPLACE.h"

namespace KestrinEngine {

REPLACE::REPLACE(GameObject* owner)
    : Component(owner)
{
    subscription_.SubscribeAwake<&REPLACE::Awake>(this);
}

REPLACE::~REPLACE() { subscription_.Unsubscribe(this); }

void REPLACE::Register(ComponentRegistration<REPLACE>& registration)
{
    registration.Member<VariableKind::Float>("Speed", &REPLACE::Speed);
}

void REPLACE::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&REPLACE::OnLogicUpdate>(this);
}

// The component's work in each logic step; event->DeltaTime is the step's scaled time in seconds.
void REPLACE::OnLogicUpdate(const Events::LogicUpdate*) {}

} // namespace KestrinEngine
