// Projectile: a launcher that spawns projectiles from an archetype and fires them from a start point towards an end point.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace KestrinEngine {

class Projectile : public Component {
public:
    explicit Projectile(GameObject* owner);
    ~Projectile() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const Projectile& other);

    static void Register(ComponentRegistration<Projectile>& registration);

    // Registered members: saved, loaded and edited under these names.
    float speed_ = 100.0f;
    float fireDelay_ = 1.0f;
    float chargeTime_ = 0.0f;
    float holdTime_ = 0.0f;
    bool continuousFire_ = false;
    bool alwaysFire_ = false;
    std::string archetype_;
    glm::vec2 projStartRange_ = glm::vec2(5.0f, 5.0f);
    glm::vec2 projEndRange_ = glm::vec2(5.0f, 5.0f);
    glm::vec3 start_ = glm::vec3(0.0f);
    glm::vec3 end_ = glm::vec3(0.0f);
};

} // namespace KestrinEngine
