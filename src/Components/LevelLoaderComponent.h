// LevelLoaderComponent: carries out level-load requests sent to the level space, with a fade before the switch.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class Engine;

class LevelLoaderComponent : public Component {
public:
    explicit LevelLoaderComponent(GameObject* owner);
    ~LevelLoaderComponent() override;

    static void Register(ComponentRegistration<LevelLoaderComponent>& registration);

    // Stores the engine the first time; a later call changes nothing and is reported as an error.
    void SetEngine(Engine* engine);
    Engine* GetEngine() const { return engine_; }

    // Registered members: saved, loaded and edited under these names.
    bool hasBeenSet_ = false;

private:
    Engine* engine_ = nullptr;
};

} // namespace KestrinEngine
