// KillBox.
#include "Components/KillBox.h"

#include "Components/GameplayContacts.h"
#include "Components/ObjectOutline.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"

namespace KestrinEngine {

KillBox::KillBox(GameObject* owner)
    : Component(owner)
{
    if (owner_)
        owner_->AddComponent<Events::EventListener<Events::Awake>>()->Connect<&KillBox::Awake>(this);
}

KillBox::~KillBox()
{
    Events::DisconnectFrom<Events::Awake>(owner_, this);
    Events::DisconnectFrom<Events::CollisionStarted>(owner_, this);
    Events::DisconnectFrom<Events::EditorDraw>(subscribedSpace_, this);
}

void KillBox::Awake(const Events::Awake*)
{
    if (!owner_)
        return;
    owner_->AddComponent<Events::EventListener<Events::CollisionStarted>>()->Connect<&KillBox::OnCollisionStarted>(
        this);
    if (GameObject* space = owner_->GetSpace()) {
        subscribedSpace_ = space;
        space->AddComponent<Events::EventListener<Events::EditorDraw>>()->Connect<&KillBox::OnEditorDraw>(this);
    }
}

void KillBox::OnCollisionStarted(const Events::CollisionStarted* event)
{
    GameObject* other = OtherObjectOf(owner_, event->Owner, event->CollidedWith);
    if (!IsPlayerObject(other))
        return;
    // Kill has no listener class: the send is made as designed and reaches nobody.
    Events::SendEvent(other, Events::Kill{owner_});
}

void KillBox::OnEditorDraw(const Events::EditorDraw* event)
{
    ObjectOutline::Draw(*owner_, event->camera, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

} // namespace KestrinEngine
