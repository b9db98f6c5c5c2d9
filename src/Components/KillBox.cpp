// KillBox.
#include "Components/KillBox.h"

#include "Components/GameplayContacts.h"
#include "Components/ObjectOutline.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Graphics/DrawEvents.h"

namespace KestrinEngine {

namespace {

// Turns a player contact into a Kill sent through one route that all kill boxes share. The
// constructor hooks only Awake, which then joins the owner's collision listener and the space's
// EditorDraw. A contact that comes before SetKillRoute has stored a route ends without a send.
KillBox::KillRoute killRoute = nullptr;

} // namespace

KillBox::KillBox(GameObject* owner) : Component(owner)
{
    subscription_.SubscribeAwake<&KillBox::Awake>(this);
}

KillBox::~KillBox()
{
    // Both listeners hold a pointer to this component, so it must leave them before it is gone.
    subscription_.Unsubscribe(this);
    Events::DisconnectFrom<Events::CollisionStarted>(owner_, this);
}

void KillBox::Awake(const Events::Awake*)
{
    Events::ConnectTo<&KillBox::OnCollisionStarted>(owner_, this);
    subscription_.Subscribe<&KillBox::OnEditorDraw>(this);
}

void KillBox::OnCollisionStarted(const Events::CollisionStarted* event)
{
    GameObject* other = OtherObjectOf(owner_, event->Owner, event->CollidedWith);
    if (!IsPlayerObject(other))
        return;
    // Kill has no listener class: the send is made as designed and reaches nobody.
    if (killRoute)
        killRoute(other, owner_);
}

void KillBox::SetKillRoute(KillRoute route)
{
    killRoute = route;
}

void KillBox::OnEditorDraw(const Events::EditorDraw* event)
{
    ObjectOutline::Draw(*owner_, event->camera, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
}

} // namespace KestrinEngine
