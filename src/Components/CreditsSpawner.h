// CreditsSpawner: rolls the credits: one scrolling text line per line of the credits file.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec3.hpp>

namespace KestrinEngine {

class CreditsSpawner : public Component {
public:
    explicit CreditsSpawner(GameObject* owner);
    ~CreditsSpawner() override;

    static void Register(ComponentRegistration<CreditsSpawner>& registration);

    // Registered members: saved, loaded and edited under these names.
    float titleSize = 20.0f;
    float gameNameSize = 40.0f;
    float nameSize = 30.0f;
    float ScrollSpeed = 10.0f;
    glm::vec3 startPosition = glm::vec3(0.0f);
};

} // namespace KestrinEngine
