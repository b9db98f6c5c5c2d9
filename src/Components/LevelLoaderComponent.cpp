// LevelLoaderComponent.
#include "Components/LevelLoaderComponent.h"

namespace KestrinEngine {

LevelLoaderComponent::LevelLoaderComponent(GameObject* owner)
    : Component(owner)
{
}

LevelLoaderComponent::~LevelLoaderComponent() = default;

void LevelLoaderComponent::Register(ComponentRegistration<LevelLoaderComponent>& registration)
{
    registration.Member<VariableKind::Bool>("hasBeenSet_", &LevelLoaderComponent::hasBeenSet_);
}

} // namespace KestrinEngine
