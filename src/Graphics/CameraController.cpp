// CameraController.
#include "Graphics/CameraController.h"

namespace KestrinEngine {

CameraController::CameraController(GameObject* owner)
    : Component(owner)
{
}

CameraController::~CameraController() = default;

void CameraController::CopyFrom(const CameraController& other)
{
    speed_ = other.speed_;
}

void CameraController::Register(ComponentRegistration<CameraController>& registration)
{
    registration.Member<VariableKind::Float>("speed_", &CameraController::speed_);
}

} // namespace KestrinEngine
