// ParticleSystem: emits, moves and draws textured particles around its object.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace KestrinEngine {

class ParticleSystem : public Component {
public:
    explicit ParticleSystem(GameObject* owner);
    ~ParticleSystem() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const ParticleSystem& other);

    static void Register(ComponentRegistration<ParticleSystem>& registration);

    // Registered members: saved, loaded and edited under these names.
    glm::vec2 drag_ = glm::vec2(0.0f);
    glm::vec2 global_force_ = glm::vec2(0.0f);
    glm::vec2 start_position_min_ = glm::vec2(0.0f);
    glm::vec2 start_position_max_ = glm::vec2(0.0f);
    glm::vec2 velocity_min_ = glm::vec2(0.0f);
    glm::vec2 velocity_max_ = glm::vec2(0.0f);
    glm::vec4 sys_begin_tint_ = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    glm::vec4 sys_end_tint_ = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    float rot_drag_ = 0.0f;
    float rot_torque_ = 0.0f;
    float lifetime_high_ = 0.5f;
    float lifetime_low_ = 0.1f;
    float emit_rate_ = 0.0f;
    float rot_max_ = 0.0f;
    float rot_min_ = 0.0f;
    float rot_vel_min_ = 0.0f;
    float rot_vel_max_ = 0.0f;
    float scale_min_ = 2.0f;
    float scale_max_ = 5.0f;
    bool disabled_ = false;
    bool additive_ = false;
    std::string texture_ = "spiral_cloud_01.png";
};

} // namespace KestrinEngine
