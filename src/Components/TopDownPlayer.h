// TopDownPlayer: a component type that exists only as a registration (a type id, a name, the float member
// speed and the requirements "Transform" and "RigidBody"). No behaviour, no constructor: no object can hold
// one, and it is not on the component list. The class only gives the registered member its place.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class TopDownPlayer : public Component {
public:
    TopDownPlayer() = delete;
    explicit TopDownPlayer(GameObject* owner) = delete;

    static void Register(ComponentRegistration<TopDownPlayer>& registration);

    float speed;
};

} // namespace KestrinEngine
