// CloudSwipe.
#include "Components/CloudSwipe.h"

namespace KestrinEngine {

CloudSwipe::CloudSwipe(GameObject* owner)
    : Component(owner)
{
}

CloudSwipe::~CloudSwipe() = default;

void CloudSwipe::Register(ComponentRegistration<CloudSwipe>& registration)
{
    registration.Member<VariableKind::Float>("SwipeTime", &CloudSwipe::SwipeTime);
    registration.Member<VariableKind::Vec3>("StartOffsetFromCamera", &CloudSwipe::StartOffsetFromCamera);
}

} // namespace KestrinEngine
