// Sprite: draws its object as a textured quad (a cell of a sprite sheet), tinted, mirrored on request, in depth order.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <string>

namespace KestrinEngine {

class Sprite : public Component {
public:
    explicit Sprite(GameObject* owner);
    ~Sprite() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const Sprite& other);

    static void Register(ComponentRegistration<Sprite>& registration);

    // Registered members: saved, loaded and edited under these names.
    glm::vec4 color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    std::int32_t framesX = 1;
    std::int32_t framesY = 1;
    std::string textureFileName_;
    bool mirrorX = false;
    std::string shaderFile_ = "minimal";
};

} // namespace KestrinEngine
