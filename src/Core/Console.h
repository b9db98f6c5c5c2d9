// Console: the in-game console, a component of the "Camera" object.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class Console : public Component {
public:
    explicit Console(GameObject* owner);
    ~Console() override;

    static void Register(ComponentRegistration<Console>& registration);

    // Registered members: saved, loaded and edited under these names.
    float TextSize = 16.0f;
};

} // namespace KestrinEngine
