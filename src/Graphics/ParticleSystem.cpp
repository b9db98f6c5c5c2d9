// ParticleSystem: births, motion and deaths on the engine's job queue, the instanced draw on the main thread.
#include "Graphics/ParticleSystem.h"

#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/SpaceSubscription.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GLError.h"
#include "Graphics/GraphicsSettings.h"
#include "Graphics/Mesh.h"
#include "Graphics/ParticleBuffers.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

namespace KestrinEngine {

namespace {

using ParticleSubscription = SpaceSubscription<Events::AsyncUpdate, Events::Draw>;

// Simulates a particle emitter in queued jobs and draws its particles as instances of one quad. A
// job spawns, moves and removes particles, then writes a matrix and a life fraction for each
// survivor; the draw uploads those arrays. Entry i of the arrays belongs to particle i, so the
// arrays are rebuilt after each change to the list. The draw reads them without taking the job's
// lock and therefore relies on the updates having finished. Both paths stop while the main camera
// does not see the owner, which freezes the particles instead of ageing them.
constexpr const char* DefaultTexture = "spiral_cloud_01.png";

// Set once, on the main thread, before the first frame runs the systems' updates.
ParticleSystem::MainCameraLookup mainCameraLookup = nullptr;
constexpr const char* ShaderName = "Particle";
// A starting capacity, not a limit; Spawn stops at MaxParticles.
constexpr std::size_t ReservedParticles = 100;

// The instance attributes of the "Particle" shader: the matrix's four columns, then the life fraction.
constexpr GLuint FirstMatrixAttribute = 2;
constexpr GLuint LifeAttribute = 6;

// The rotation by angle about the z axis.
glm::vec2 Rotate(float angle, const glm::vec2& v)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return glm::vec2(c * v.x - s * v.y, s * v.x + c * v.y);
}

// A value in [low, high] (or [high, low]) from the next random number.
float Between(float low, float high)
{
    return ParticleSystem::Random() * (high - low) + low;
}

std::minstd_rand& ThreadGenerator()
{
    // rand() itself is neither required to be safe across threads nor cheap under contention, so each worker
    // has a generator of its own. Its seed does not come from rand(): workers start their first particle job
    // in no fixed order, and numbers taken from rand() then would shift the sequence that random input, seeded
    // for a repeatable run, draws from it.
    thread_local std::minstd_rand generator([] {
        // This lambda runs once per thread, when that thread first asks for a number.
        std::random_device device;
        return static_cast<std::minstd_rand::result_type>(device());
    }());
    return generator;
}

} // namespace

ParticleSystem::ParticleSystem(GameObject* owner) : Component(owner)
{
    // Only Awake is subscribed here; updates and draws start once Awake has subscribed them in the
    // space.
    ParticleSubscription::SubscribeAwake<&ParticleSystem::Awake>(this);
    particles_.reserve(ReservedParticles);
    if (gResourceManager)
        particleShader_.Set(gResourceManager->GetResource<Graphics::Shader>(0, ShaderName));
    SetTexture(DefaultTexture);
}

ParticleSystem::~ParticleSystem()
{
    // The AsyncUpdate listener lets go only between sends, so no new update is posted after this.
    ParticleSubscription::UnsubscribeFrom(space_, this);
    // Waits for an update that is running now; one still queued finds the component gone and does nothing.
    std::lock_guard<std::mutex> guard(updateGuard_->lock);
    // A queued job holds its own copy of the guard pointer and tests this flag before it touches
    // the component, so the flag must change under the same lock.
    updateGuard_->alive = false;
}

void ParticleSystem::CopyFrom(const ParticleSystem& other)
{
    // Copies the emitter's settings and its timer. The live particles and disabled_ of the target
    // stay as they are.
    drag_ = other.drag_;
    global_force_ = other.global_force_;
    start_position_min_ = other.start_position_min_;
    start_position_max_ = other.start_position_max_;
    velocity_min_ = other.velocity_min_;
    velocity_max_ = other.velocity_max_;
    sys_begin_tint_ = other.sys_begin_tint_;
    sys_end_tint_ = other.sys_end_tint_;
    lifetime_high_ = other.lifetime_high_;
    lifetime_low_ = other.lifetime_low_;
    rot_min_ = other.rot_min_;
    rot_max_ = other.rot_max_;
    rot_drag_ = other.rot_drag_;
    rot_torque_ = other.rot_torque_;
    emit_rate_ = other.emit_rate_;
    emitTimer_ = other.emitTimer_;
    scale_min_ = other.scale_min_;
    scale_max_ = other.scale_max_;
    rot_vel_min_ = other.rot_vel_min_;
    rot_vel_max_ = other.rot_vel_max_;
    additive_ = other.additive_;
    // SetTexture below replaces this handle when there is a resource manager; without one, the
    // copied handle remains.
    textureResource_ = other.textureResource_;
    SetTexture(other.texture_);
}

void ParticleSystem::Register(ComponentRegistration<ParticleSystem>& registration)
{
    // Each field is tied to its string by a member pointer, so a field can be renamed in the code
    // while its registered name stays the same.
    registration.Member<VariableKind::Vec2>("drag_", &ParticleSystem::drag_);
    registration.Member<VariableKind::Vec2>("global_force_", &ParticleSystem::global_force_);
    registration.Member<VariableKind::Vec2>("start_position_min_", &ParticleSystem::start_position_min_);
    registration.Member<VariableKind::Vec2>("start_position_max_", &ParticleSystem::start_position_max_);
    registration.Member<VariableKind::Vec2>("velocity_min_", &ParticleSystem::velocity_min_);
    registration.Member<VariableKind::Vec2>("velocity_max_", &ParticleSystem::velocity_max_);
    registration.Member<VariableKind::Vec4>("sys_begin_tint_", &ParticleSystem::sys_begin_tint_);
    registration.Member<VariableKind::Vec4>("sys_end_tint_", &ParticleSystem::sys_end_tint_);
    registration.Member<VariableKind::Float>("rot_drag_", &ParticleSystem::rot_drag_);
    registration.Member<VariableKind::Float>("rot_torque_", &ParticleSystem::rot_torque_);
    registration.Member<VariableKind::Float>("lifetime_high_", &ParticleSystem::lifetime_high_);
    registration.Member<VariableKind::Float>("lifetime_low_", &ParticleSystem::lifetime_low_);
    registration.Member<VariableKind::Float>("emit_rate_", &ParticleSystem::emit_rate_);
    registration.Member<VariableKind::Float>("rot_max_", &ParticleSystem::rot_max_);
    registration.Member<VariableKind::Float>("rot_min_", &ParticleSystem::rot_min_);
    registration.Member<VariableKind::Float>("rot_vel_min_", &ParticleSystem::rot_vel_min_);
    registration.Member<VariableKind::Float>("rot_vel_max_", &ParticleSystem::rot_vel_max_);
    registration.Member<VariableKind::Float>("scale_min_", &ParticleSystem::scale_min_);
    registration.Member<VariableKind::Float>("scale_max_", &ParticleSystem::scale_max_);
    registration.Member<VariableKind::Bool>("disabled_", &ParticleSystem::disabled_);
    registration.Member<VariableKind::Bool>("additive_", &ParticleSystem::additive_);
    registration.Member<VariableKind::String>("texture_", &ParticleSystem::texture_);
}

void ParticleSystem::Awake(const Events::Awake*)
{
    ParticleSubscription::SubscribeTo<&ParticleSystem::OnAsyncUpdate, &ParticleSystem::OnDraw>(space_, this);
}

void ParticleSystem::SetTexture(const std::string& name)
{
    // Without a resource manager (level tools, tests) the name is still kept, so a save writes it back.
    if (gResourceManager)
        textureResource_.Set(gResourceManager->GetResource<Texture>(0, name));
    texture_ = name;
}

void ParticleSystem::SetLifeTime(float low, float high)
{
    lifetime_low_ = low;
    lifetime_high_ = high;
}

float ParticleSystem::Random()
{
    std::minstd_rand& generator = ThreadGenerator();
    // The generator's smallest number is 1, so subtracting it makes 0 reachable. The division
    // gives 0 to 1 with both ends included, and is done in double because a float cannot hold each
    // 31-bit value exactly.
    const auto value = generator() - std::minstd_rand::min();
    return static_cast<float>(static_cast<double>(value) / (std::minstd_rand::max() - std::minstd_rand::min()));
}

void ParticleSystem::SeedRandom(unsigned seed)
{
    // Reaches only the calling thread's generator. Updates that run on other threads keep their
    // own random seeds.
    ThreadGenerator().seed(seed);
}

void ParticleSystem::SetMainCameraLookup(MainCameraLookup lookup)
{
    mainCameraLookup = lookup;
}

CameraComponent* ParticleSystem::MainCamera() const
{
    // Without a space or a lookup there is no main camera, so SeenByMainCamera answers false and
    // the system neither updates nor draws.
    if (!space_ || !mainCameraLookup)
        return nullptr;
    return mainCameraLookup(*space_);
}

bool ParticleSystem::SeenByMainCamera() const
{
    const CameraComponent* camera = MainCamera();
    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    return camera && transform && camera->IsVisible(*transform);
}

void ParticleSystem::OnAsyncUpdate(const Events::AsyncUpdate* event)
{
    if (!event->queue || !SeenByMainCamera())
        return;
    // Copied into the job by value, so the job does not need the event when it runs later.
    // Visibility is tested when the job is queued, not when it runs.
    const float dt = event->deltaTime;
    event->queue->AddJob([this, guard = updateGuard_, dt] {
        std::lock_guard<std::mutex> lock(guard->lock);
        if (guard->alive)
            Update(dt);
    });
}

void ParticleSystem::Update(float dt)
{
    // Spawning comes first, so a new particle already moves and ages by the full dt in the update
    // that makes it.
    Spawn(dt);
    Integrate(dt);
    for (Particle& particle : particles_)
        if (particle.age >= particle.lifetime)
            particle.dead = true;
    // The last particle fills the gap, which is quick but does not keep the order. The index stays
    // put after a removal because the moved particle must be tested too: with A and C dead in A,
    // B, C, slot 0 takes C, then B, and B remains.
    for (std::size_t i = 0; i < particles_.size();) {
        if (particles_[i].dead) {
            particles_[i] = particles_.back();
            particles_.pop_back();
        } else {
            ++i;
        }
    }
    BuildInstances();
}

void ParticleSystem::Spawn(float dt)
{
    // Read once, so rate and size agree even if the setting changes during the job. At 0.5 the
    // rate halves and the size is divided by 0.75, making particles a third larger.
    const float quality = ParticleQualityFactor.load();
    const float rate = disabled_ ? 0.0f : emit_rate_ * quality;
    // A negative rate, like 0, emits nothing; a huge product is cut to the cap before it becomes a count.
    const float wanted = std::floor(rate * dt);
    // With emit_rate_ 100, quality 0.5 and dt 0.05, wanted is floor(2.5) = 2. The cut comes before
    // the cast because converting a float beyond int's range is undefined.
    int count = wanted > 0.0f ? static_cast<int>(std::min(wanted, static_cast<float>(MaxParticles))) : 0;
    if (count == 0) {
        // Slow rates would round down to 0 on each update, so waiting time is summed instead. At
        // rate 10 and dt 0.016 the sum passes 0.1 on the seventh update and one particle is born.
        emitTimer_ += dt;
        if (rate > 0.0f && emitTimer_ > 1.0f / rate)
            count = 1;
    }

    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    const float angle = transform ? transform->rotation_ : 0.0f;
    // BuildInstances writes one array entry per particle, so this cap also bounds those writes.
    for (int i = 0; i < count && particles_.size() < static_cast<std::size_t>(MaxParticles); ++i) {
        Particle particle;
        // The order of the random draws decides which number each field gets; changing it changes
        // what a seeded generator produces.
        const float vy = Between(velocity_min_.y, velocity_max_.y);
        const float vx = Between(velocity_min_.x, velocity_max_.x);
        // The y setting is negated before the owner's rotation is applied: (1, 3) at rotation 0
        // becomes (1, -3).
        particle.velocity = Rotate(angle, glm::vec2(vx, -vy));
        const float py = Between(start_position_min_.y, start_position_max_.y);
        const float px = Between(start_position_min_.x, start_position_max_.x);
        // Start positions are also halved, so a setting of (4, 2) at rotation 0 gives (2, -1),
        // measured from the owner.
        particle.position = Rotate(angle, glm::vec2(0.5f * px, -0.5f * py));
        // Limits of 2 and 4 give lifetimes from 1 to 2.
        particle.lifetime = 0.5f * Between(lifetime_low_, lifetime_high_);
        particle.rotation = Between(rot_min_, rot_max_);
        particle.angularVelocity = Between(rot_vel_min_, rot_vel_max_);
        // Lower quality emits fewer but larger particles.
        particle.scale = (0.5f * scale_min_ + Random() * 0.5f * (scale_max_ - scale_min_)) / ((quality + 1.0f) * 0.5f);
        particle.age = 0.0f;
        particle.dead = false;
        particles_.push_back(particle);
        // A birth restarts the wait from zero and carries no remainder over. When the system is
        // full nothing is born, so the timer keeps its sum.
        emitTimer_ = 0.0f;
    }
}

void ParticleSystem::Integrate(float dt)
{
    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    const float angle = transform ? transform->rotation_ : 0.0f;
    // Doubled, flipped in y and turned by the owner's present rotation: (0, 1) at rotation 0
    // becomes (0, -2). It acts on older particles too, so turning the owner bends their paths.
    const glm::vec2 force = 2.0f * Rotate(angle, glm::vec2(global_force_.x, -global_force_.y));
    for (Particle& particle : particles_) {
        particle.velocity += force * dt;
        particle.angularVelocity += rot_torque_ * dt;
        // Drag is applied per update and does not depend on dt: 0.1 keeps 90 percent of the
        // velocity on each call, and 1 stops that axis.
        particle.velocity.x *= 1.0f - drag_.x;
        particle.velocity.y *= 1.0f - drag_.y;
        particle.angularVelocity *= 1.0f - rot_drag_;
        // Uses the velocity already changed by force and drag in this step.
        particle.position += particle.velocity * dt;
        particle.rotation += particle.angularVelocity * dt;
        particle.age += dt;
    }
}

void ParticleSystem::BuildInstances()
{
    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    // Positions are relative to the owner and its translation is added here, so living particles
    // follow an owner that moves. Its rotation is not applied again, since Spawn already turned
    // them.
    const glm::vec3 origin = transform ? transform->translation_ : glm::vec3(0.0f);
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        const Particle& particle = particles_[i];
        // Translation x rotation about z x scale (s, s, 1), written out column by column.
        const float c = std::cos(particle.rotation) * particle.scale;
        const float s = std::sin(particle.rotation) * particle.scale;
        instanceMatrices_[i] =
            glm::mat4(c, s, 0.0f, 0.0f, -s, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, origin.x + particle.position.x,
                      origin.y + particle.position.y, origin.z, 1.0f);
        // Update has removed particles whose age reached their lifetime. With a dt that is not
        // negative, a lifetime of 0 therefore never gets to this division, and the fraction stays
        // below 1.
        instanceLife_[i] = particle.age / particle.lifetime;
    }
}

void ParticleSystem::OnDraw(const Events::Draw* event)
{
    // The test asks the main camera even when event->camera is another one, the same condition
    // that lets the system update.
    if (!event->camera || !SeenByMainCamera())
        return;
    DrawWithBlending(event->camera);
}

void ParticleSystem::DrawWithBlending(CameraComponent* camera)
{
    // Additive particles add their alpha-weighted colour to the picture; the others blend over it.
    glBlendFunc(GL_SRC_ALPHA, additive_ ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    KESTRIN_CHECK_GL();
    DrawParticles(camera);
    KESTRIN_CHECK_GL();
    // Only the additive mode differs from the usual blending, so only it needs undoing. The depth
    // test is switched on again whatever its state was before.
    if (additive_)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_DEPTH_TEST);
    KESTRIN_CHECK_GL();
}

void ParticleSystem::DrawParticles(CameraComponent* camera)
{
    const auto count = static_cast<GLsizei>(particles_.size());
    KESTRIN_CHECK_GL();
    // Returns before any shader, texture or buffer is touched; DrawWithBlending still restores its
    // own state.
    if (count == 0)
        return;
    Graphics::Shader* shader = particleShader_.Get();
    if (shader) {
        shader->Use();
        KESTRIN_CHECK_GL();
    }
    if (Texture* texture = textureResource_.Get()) {
        glActiveTexture(GL_TEXTURE0);
        texture->Bind();
        KESTRIN_CHECK_GL();
    }
    // Uniforms are set only on a loaded shader, and after Use, which has made it the current
    // program.
    if (shader && shader->IsLoaded()) {
        shader->SetUniform("gradient_start_", sys_begin_tint_);
        shader->SetUniform("gradient_end_", sys_end_tint_);
        shader->SetUniform("world_to_screen_transform", camera->GetWorldToScreen());
        KESTRIN_CHECK_GL();
    }

    // The engine makes the buffers at start-up; a draw without an engine (tools, tests) makes them itself.
    if (ParticleBuffers::MatrixBuffer() == 0)
        ParticleBuffers::Create();
    Mesh* quad = GetQuadMesh(1, 1);
    glBindBuffer(GL_ARRAY_BUFFER, ParticleBuffers::MatrixBuffer());
    // The store is specified anew for each draw because the systems share this buffer, each with
    // its own count.
    glBufferData(GL_ARRAY_BUFFER, count * static_cast<GLsizeiptr>(sizeof(glm::mat4)), instanceMatrices_,
                 GL_STREAM_DRAW);
    // The attributes below are recorded in the cached quad's own vertex array, which is why they
    // are undone after the draw.
    glBindVertexArray(quad->vao_);
    for (GLuint column = 0; column < 4; ++column) {
        // A matrix attribute takes four vec4 slots in a row: columns 0 to 3 go to attributes 2 to
        // 5, at offsets 0, 16, 32 and 48.
        const GLuint attribute = FirstMatrixAttribute + column;
        glVertexAttribPointer(attribute, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              reinterpret_cast<const void*>(column * sizeof(glm::vec4)));
        glEnableVertexAttribArray(attribute);
        // Divisor 1 advances the attribute once per instance, so the quad's corners share one
        // matrix.
        glVertexAttribDivisor(attribute, 1);
    }
    KESTRIN_CHECK_GL();
    glBindBuffer(GL_ARRAY_BUFFER, ParticleBuffers::LifeBuffer());
    glBufferData(GL_ARRAY_BUFFER, count * static_cast<GLsizeiptr>(sizeof(float)), instanceLife_, GL_STREAM_DRAW);
    // Records the life buffer bound just above; the matrix attributes keep the buffer that was
    // bound when they were set.
    glVertexAttribPointer(LifeAttribute, 1, GL_FLOAT, GL_FALSE, sizeof(float), nullptr);
    glEnableVertexAttribArray(LifeAttribute);
    glVertexAttribDivisor(LifeAttribute, 1);
    glBindVertexArray(0);
    KESTRIN_CHECK_GL();

    quad->DrawInstanced(count);

    // Sprites draw the same quad: they must not find per-instance arrays still switched on for them.
    glBindVertexArray(quad->vao_);
    // Attributes 0 and 1, position and uv, stay enabled because Mesh::Upload set them up for the
    // life of the quad.
    for (GLuint attribute = FirstMatrixAttribute; attribute <= LifeAttribute; ++attribute) {
        glVertexAttribDivisor(attribute, 0);
        glDisableVertexAttribArray(attribute);
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    KESTRIN_CHECK_GL();
}

} // namespace KestrinEngine
