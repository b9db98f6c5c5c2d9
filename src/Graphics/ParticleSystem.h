// ParticleSystem: emits, moves and draws textured particles around its object (smoke, sparks, dust).
// The simulation runs off the main thread: on the level space's AsyncUpdate (sent on a worker of the engine's
// job queue) a system whose object the main camera sees posts its own Update as a further job on that queue,
// and the frame waits for the queue before it draws. Drawing is one instanced draw of the shared unit quad,
// with one matrix and one life fraction (age over lifetime) per particle in the two shared particle buffers.
// Particles live in the emitter's frame: they follow the object after their birth. Like every drawable it
// subscribes in two stages: its Awake handler on the owner, which subscribes the update and draw handlers
// on the space.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/ResourceHandle.h"
#include "Graphics/DrawEvents.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KestrinEngine {

class CameraComponent;
class Texture;
namespace Graphics {
class Shader;
}

// One live particle. Its position is an offset from the object's position in world units, not turned or
// scaled with the object after its birth.
struct Particle {
    glm::vec2 position;
    glm::vec2 velocity;
    float scale;
    float age;
    float lifetime;
    float rotation;
    float angularVelocity;
    bool dead;
};

class ParticleSystem : public Component {
public:
    // Instance slots held by every system; at most one fewer particles live at once.
    static constexpr int InstanceCapacity = 8192;
    static constexpr int MaxParticles = InstanceCapacity - 1;

    explicit ParticleSystem(GameObject* owner);
    ~ParticleSystem() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate); the copy is enabled and
    // starts without particles.
    void CopyFrom(const ParticleSystem& other);

    static void Register(ComponentRegistration<ParticleSystem>& registration);
    // Registers the Lua class ParticleSystem, derived from Component (wrap_ParticleSystem.cpp).
    static void BindLua(lua_State* L);

    void Awake(const Events::Awake* event);
    // On a worker: posts Update to the event's queue when the main camera sees the object.
    void OnAsyncUpdate(const Events::AsyncUpdate* event);
    // One simulation step: births, motion, deaths, then the instance data for the next draw.
    void Update(float dt);
    void OnDraw(const Events::Draw* event);
    // What OnDraw does once the main camera sees the object: the blend (additive or alpha) and depth state
    // around DrawParticles, set back afterwards.
    void DrawWithBlending(CameraComponent* camera);
    // The instanced draw of the live particles through the camera's view.
    void DrawParticles(CameraComponent* camera);

    // Fetches the texture by name (queued for loading when new) and stores the name as the one saved.
    void SetTexture(const std::string& name);
    void Enable() { disabled_ = false; }
    void Disable() { disabled_ = true; }
    void SetEmitRate(float rate) { emit_rate_ = rate; }
    void SetLifeTime(float low, float high);
    void SetColorStart(float r, float g, float b, float a) { sys_begin_tint_ = glm::vec4(r, g, b, a); }
    void SetColorEnd(float r, float g, float b, float a) { sys_end_tint_ = glm::vec4(r, g, b, a); }
    void SetVelocityMax(float x, float y) { velocity_max_ = glm::vec2(x, y); }
    void SetVelocityMin(float x, float y) { velocity_min_ = glm::vec2(x, y); }

    const std::vector<Particle>& GetParticles() const { return particles_; }
    float GetEmitTimer() const { return emitTimer_; }
    // The instance data the last Update built, one entry per live particle.
    const glm::mat4& InstanceMatrix(std::size_t index) const { return instanceMatrices_[index]; }
    float InstanceLife(std::size_t index) const { return instanceLife_[index]; }
    Texture* GetTexture() const { return textureResource_.Get(); }
    Graphics::Shader* GetShader() const { return particleShader_.Get(); }

    // A uniform random number in [0, 1] from the calling thread's own generator. Each thread's generator is
    // seeded from the C library's generator on first use; SeedRandom reseeds the calling thread's.
    static float Random();
    static void SeedRandom(unsigned seed);

    // Finds the main camera that decides whether the systems of a space are seen; null when none does. The
    // level loader installs it when it receives the engine; until then no system is seen.
    using MainCameraLookup = CameraComponent* (*)(const GameObject& space);
    static void SetMainCameraLookup(MainCameraLookup lookup);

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

private:
    // Shared by the component and the update jobs it posted: a job runs Update only while the component
    // lives, and the destructor waits for a running one.
    struct UpdateGuard {
        std::mutex lock;
        bool alive = true;
    };

    void Spawn(float dt);
    void Integrate(float dt);
    void BuildInstances();
    // The main camera of the system's space, through the installed lookup; null without one.
    CameraComponent* MainCamera() const;
    bool SeenByMainCamera() const;

    std::vector<Particle> particles_;
    float emitTimer_ = 0.0f;
    glm::mat4 instanceMatrices_[InstanceCapacity];
    float instanceLife_[InstanceCapacity];
    ResourceHandle<Graphics::Shader> particleShader_;
    ResourceHandle<Texture> textureResource_;
    std::shared_ptr<UpdateGuard> updateGuard_ = std::make_shared<UpdateGuard>();
};

} // namespace KestrinEngine
