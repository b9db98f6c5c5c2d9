// ShadowComponent: draws a shadow below its object on the surface beneath it.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class ShadowComponent : public Component {
public:
    explicit ShadowComponent(GameObject* owner);
    ~ShadowComponent() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const ShadowComponent& other);

    static void Register(ComponentRegistration<ShadowComponent>& registration);

    // Registered members: saved, loaded and edited under these names.
    float ShadowMaxDistance = 25.0f;
};

} // namespace KestrinEngine
