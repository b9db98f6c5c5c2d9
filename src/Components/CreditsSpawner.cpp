// CreditsSpawner.
#include "Components/CreditsSpawner.h"

namespace KestrinEngine {

CreditsSpawner::CreditsSpawner(GameObject* owner)
    : Component(owner)
{
}

CreditsSpawner::~CreditsSpawner() = default;

void CreditsSpawner::Register(ComponentRegistration<CreditsSpawner>& registration)
{
    registration.Member<VariableKind::Float>("titleSize", &CreditsSpawner::titleSize);
    registration.Member<VariableKind::Float>("gameNameSize", &CreditsSpawner::gameNameSize);
    registration.Member<VariableKind::Float>("nameSize", &CreditsSpawner::nameSize);
    registration.Member<VariableKind::Float>("ScrollSpeed", &CreditsSpawner::ScrollSpeed);
    registration.Member<VariableKind::Vec3>("startPosition", &CreditsSpawner::startPosition);
}

} // namespace KestrinEngine
