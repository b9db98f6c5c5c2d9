// CameraController: makes its camera object follow a target object.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class CameraController : public Component {
public:
    explicit CameraController(GameObject* owner);
    ~CameraController() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const CameraController& other);

    static void Register(ComponentRegistration<CameraController>& registration);

    // Registered members: saved, loaded and edited under these names.
    float speed_ = 3.0f;
};

} // namespace KestrinEngine
