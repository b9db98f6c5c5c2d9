// SpinComponent: a component type that exists only as a registration (a type id, a name, the float member
// spinRate and the requirement "Transform"). No behaviour, no constructor: no object can hold one, and it is
// not on the component list. The class only gives the registered member its place.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class SpinComponent : public Component {
public:
    SpinComponent() = delete;
    explicit SpinComponent(GameObject* owner) = delete;

    static void Register(ComponentRegistration<SpinComponent>& registration);

    float spinRate;
};

} // namespace KestrinEngine
