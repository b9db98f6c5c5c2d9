// TopDownPlayer: its registration.
#include "Components/TopDownPlayer.h"

namespace KestrinEngine {

// Describes speed through a member pointer, which needs no instance, and names the two components
// the type depends on.
void TopDownPlayer::Register(ComponentRegistration<TopDownPlayer>& registration)
{
    registration.Member<VariableKind::Float>("speed", &TopDownPlayer::speed);
    registration.Requires("Transform");
    registration.Requires("RigidBody");
}

} // namespace KestrinEngine
