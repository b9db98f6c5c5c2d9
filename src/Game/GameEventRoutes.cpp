// The routes of the game's events into the grapple component and the kill box, and the checkpoint send.
#include "Game/GameEventRoutes.h"

#include "Components/GrappleComponent.h"
#include "Components/KillBox.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Game/GameEvents.h"

namespace KestrinEngine {

namespace {

// Joins the grapple component and the kill box to the game's event records without those lower
// layers knowing the records. Each function here has the plain signature of a hook;
// InstallGameEventRoutes hands their addresses over, and from then on a component's call builds
// the record and sends it. Until that installation the hooks do not lead here.
void ConnectGrapple(GameObject* object, GrappleComponent* grapple)
{
    Events::ConnectTo<&GrappleComponent::OnGrappleStarted<Events::GrappleStarted>,
                      &GrappleComponent::OnGrappleEnded<Events::GrappleEnded>>(object, grapple);
}

void DisconnectGrapple(const GameObject* object, GrappleComponent* grapple)
{
    Events::DisconnectFrom<Events::GrappleStarted, Events::GrappleEnded>(object, grapple);
}

void SendGrappleStarted(const GameObject* receiver, GameObject* player, GameObject* object, const glm::vec3& point)
{
    Events::SendEvent(receiver, Events::GrappleStarted{player, object, point});
}

void SendGrappleEnded(const GameObject* receiver, GameObject* player, GameObject* object)
{
    Events::SendEvent(receiver, Events::GrappleEnded{player, object});
}

void SendKill(const GameObject* victim, GameObject* killer)
{
    Events::SendEvent(victim, Events::Kill{killer});
}

} // namespace

void InstallGameEventRoutes()
{
    // The four functions are matched by position: connect, disconnect, send started, send ended.
    GrappleComponent::SetEventRoutes({&ConnectGrapple, &DisconnectGrapple, &SendGrappleStarted, &SendGrappleEnded});
    KillBox::SetKillRoute(&SendKill);
}

void ReachCheckpoint(GameObject* reacher, GameObject* checkpoint)
{
    // The reacher is dereferenced for its space and must not be null; the checkpoint is only
    // stored in the record.
    Events::SendEvent(reacher->GetSpace(), Events::CheckpointReached{checkpoint});
}

} // namespace KestrinEngine
