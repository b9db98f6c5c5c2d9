// IntenseZoomComponent: its registration.
#include "Components/IntenseZoomComponent.h"

namespace KestrinEngine {

// Ties each saved name to its float field by member pointer and adds Transform as a requirement;
// it only fills the registration it is given and touches no component.
void IntenseZoomComponent::Register(ComponentRegistration<IntenseZoomComponent>& registration)
{
    // The string is separate from the field's identifier, so renaming the field alone leaves the
    // registered name as it was.
    registration.Member<VariableKind::Float>("scaleXMultiplier_", &IntenseZoomComponent::scaleXMultiplier_);
    registration.Member<VariableKind::Float>("scaleYMultiplier_", &IntenseZoomComponent::scaleYMultiplier_);
    registration.Member<VariableKind::Float>("transXMultiplier_", &IntenseZoomComponent::transXMultiplier_);
    registration.Member<VariableKind::Float>("transYMultiplier_", &IntenseZoomComponent::transYMultiplier_);
    registration.Member<VariableKind::Float>("timeToShift_", &IntenseZoomComponent::timeToShift_);
    registration.Member<VariableKind::Float>("rotationMultiplier_", &IntenseZoomComponent::rotationMultiplier_);
    registration.Requires("Transform");
}

} // namespace KestrinEngine
