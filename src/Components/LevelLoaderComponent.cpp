// LevelLoaderComponent.
#include "Components/LevelLoaderComponent.h"

#include "Core/Messages.h"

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

void LevelLoaderComponent::SetEngine(Engine* engine)
{
    if (engine_) {
        LogMessage("Someone tried to change the engine. Don't do that. Bad.", Error);
        return;
    }
    engine_ = engine;
}

} // namespace KestrinEngine
