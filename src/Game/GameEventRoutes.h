// The routes of the game's events (Game/GameEvents.h) through the lower layers that raise or hear them:
// the grapple component's sends and listeners, the kill box's send, and a checkpoint reached. The lower
// layers own the hooks; the start-up registrations install these into them (Game/TypeRegistrations.cpp).
#pragma once

namespace KestrinEngine {

class GameObject;

// Installs the grapple component's event routes and the kill box's route.
void InstallGameEventRoutes();

// Sends CheckpointReached {checkpoint} to the reaching object's space, when the space has that listener.
void ReachCheckpoint(GameObject* reacher, GameObject* checkpoint);

} // namespace KestrinEngine
