// IntenseZoomComponent: a component type that exists only as a registration. It has a type id (and with it a
// slot index), a name, float members and a requirement, but no behaviour and no constructor, so no object can
// ever hold one; it is not on the component list, so no file, editor row or script names it. The class only
// gives the registered members their places.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class IntenseZoomComponent : public Component {
public:
    IntenseZoomComponent() = delete;
    explicit IntenseZoomComponent(GameObject* owner) = delete;

    // Registers the float members (timeToShift_ before rotationMultiplier_, though it is placed after it)
    // and the requirement "Transform".
    static void Register(ComponentRegistration<IntenseZoomComponent>& registration);

    float scaleXMultiplier_;
    float scaleYMultiplier_;
    float transXMultiplier_;
    float transYMultiplier_;
    float rotationMultiplier_;
    float timeToShift_;
};

} // namespace KestrinEngine
