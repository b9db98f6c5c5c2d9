// CameraController: the follow step and the target choice.
#include "Graphics/CameraController.h"

#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"

#include <cmath>

namespace KestrinEngine {

// Moves the owner's Transform towards a followed object on every LogicUpdate it receives, so
// nothing moves until ConnectLogicUpdate has run. The target is kept as a plain pointer plus a
// lifetime stamp, both set by SetTarget; GetCameraTarget checks the stamp before handing the
// pointer out. SetTargetString ends in SetTarget too, while SetSize bypasses the follow state and
// writes to the CameraComponent beside it.
CameraController::CameraController(GameObject* owner) : Component(owner)
{
}

CameraController::~CameraController()
{
    if (connectedListener_)
        connectedListener_->Disconnect(this);
}

void CameraController::CopyFrom(const CameraController& other)
{
    cameraSize_ = other.cameraSize_;
    target_ = other.target_;
    // The stamp travels with the pointer, so a copy also notices when the target is deleted.
    targetStamp_ = other.targetStamp_;
    speed_ = other.speed_;
}

void CameraController::Register(ComponentRegistration<CameraController>& registration)
{
    registration.Member<VariableKind::Float>("speed_", &CameraController::speed_);
}

void CameraController::ConnectLogicUpdate(Events::EventListener<Events::LogicUpdate>* listener)
{
    if (!listener)
        return;
    // One connection at a time: connecting twice to the same listener must not run the step twice
    // per update.
    if (connectedListener_)
        connectedListener_->Disconnect(this);
    listener->Connect<&CameraController::LogicUpdate>(this);
    connectedListener_ = listener;
}

void CameraController::SetTarget(GameObject* target)
{
    target_ = target;
    targetStamp_ = target ? Lua::LifetimeRegistry::Current(target) : Lua::LifetimeRegistry::Stamp{};
}

GameObject* CameraController::GetCameraTarget() const
{
    if (!target_ || !Lua::LifetimeRegistry::IsAlive(targetStamp_))
        return nullptr;
    return target_;
}

std::string CameraController::GetCameraTargetName() const
{
    const GameObject* target = GetCameraTarget();
    return target ? target->GetName() : std::string();
}

void CameraController::SetTargetString(const std::string& name)
{
    if (!searchSpace_)
        return;
    for (GameObject* child : searchSpace_->GetChildren()) {
        if (child && child->GetName() == name) {
            SetTarget(child);
            return;
        }
    }
}

void CameraController::SetSize(float size)
{
    CameraComponent* camera = owner_ ? owner_->GetComponent<CameraComponent>() : nullptr;
    if (!camera)
        return;
    // Written as a negation so that NaN is refused as well.
    if (!(size > 0.0f)) {
        LogMessage("Camera size must be positive; kept the current size", Warning);
        return;
    }
    glm::vec2& half = camera->viewportSize_;
    // A view without height (a hand-edited level) has no aspect ratio to keep: it becomes square.
    const float aspect = half.y > 0.0f ? half.x / half.y : 1.0f;
    // viewportSize_ holds half extents: from (16, 9), a size of 36 gives (32, 18).
    half.x = aspect * size * 0.5f;
    half.y = size * 0.5f;
}

void CameraController::LogicUpdate(const Events::LogicUpdate* event)
{
    // Tests the raw pointer, so a deleted target gets past here and is cleared below.
    if (!target_)
        return;
    GameObject* target = GetCameraTarget();
    if (!target || target->IsMarkedForDestruction()) {
        SetTarget(nullptr);
        return;
    }
    Transform* own = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    const Transform* followed = target->GetComponent<Transform>();
    if (!own || !followed)
        return;
    const glm::vec3 position = own->translation_;
    const glm::vec3 q = followed->translation_;
    const glm::vec3 goal(q.x + offset_.x, q.y + offset_.y, q.z);
    const glm::vec3 d = goal - position;
    const float dist = std::sqrt(d.x * d.x + d.y * d.y);
    const float step = speed_ * static_cast<float>(event->DeltaTime);
    if (step > dist) {
        own->translation_ = goal;
    } else if (dist > 0.0f) {
        // Distance is measured in x and y only, but z covers the same fraction: a step of 1.5 with
        // d (6, 8, 4) has dist 10 and moves (0.9, 1.2, 0.6).
        own->translation_ += (step / dist) * d;
    }
    own->InvalidateMatrix();
}

} // namespace KestrinEngine
