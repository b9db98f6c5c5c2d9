// SpinComponent: its registration.
#include "Components/SpinComponent.h"

namespace KestrinEngine {

// Describes spinRate through a member pointer, so the registration needs no instance of the class.
void SpinComponent::Register(ComponentRegistration<SpinComponent>& registration)
{
    registration.Member<VariableKind::Float>("spinRate", &SpinComponent::spinRate);
    registration.Requires("Transform");
}

} // namespace KestrinEngine
