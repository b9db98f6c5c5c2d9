// LevelLoaderComponent: carries out level-load requests sent to the level space, with a fade before the switch.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

namespace KestrinEngine {

class LevelLoaderComponent : public Component {
public:
    explicit LevelLoaderComponent(GameObject* owner);
    ~LevelLoaderComponent() override;

    static void Register(ComponentRegistration<LevelLoaderComponent>& registration);

    // Registered members: saved, loaded and edited under these names.
    bool hasBeenSet_ = false;
};

} // namespace KestrinEngine
