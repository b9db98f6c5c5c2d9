// Projectile: a launcher. Once the player has entered its box (or from Awake on, with alwaysFire_), it
// charges for chargeTime_, spawns a projectile from an archetype, holds it at the launch point for holdTime_
// and shoots it along end_ - start_ at speed_ by setting its RigidBody velocity. A single-shot launcher then
// deletes its own object; a continuous one charges again and shoots each new projectile once the firing wait
// of fireDelay_ has run out. The player leaving the box stops charging and firing. The projectile belongs to
// the space; the launcher forgets it once it is marked for destruction or deleted. Positions are relative to
// the launcher's translation.
#pragma once

#include "AudioEngine/WatchedObject.h"
#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"
#include "Graphics/DrawEvents.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>

namespace KestrinEngine {

class Projectile : public Component {
public:
    // The bit of the DebugDraw flags word that turns the gameplay debug shapes on.
    static constexpr std::int32_t debugShapesFlag = 0x20;

    // Subscribes Awake on the owner; the handlers are subscribed only when the owner is woken.
    explicit Projectile(GameObject* owner);
    // Unsubscribes from the listeners that exist.
    ~Projectile() override;

    // Takes over the other's registered settings and stops firing; the cycle state stays this launcher's own.
    void CopyFrom(const Projectile& other);

    static void Register(ComponentRegistration<Projectile>& registration);

    // Subscribes the handlers; with alwaysFire_ the launcher starts charging.
    void Awake(const Events::Awake* event);
    // One step of the cycle: charging, else holding, else firing.
    void OnLogicUpdate(const Events::LogicUpdate* event);
    // The player entering the box restarts the charge.
    void OnCollisionStarted(const Events::CollisionStarted* event);
    void OnContactChange(const Events::CollisionPersisted* event);
    // The player leaving the box stops charging and firing.
    void OnCollisionEnded(const Events::CollisionEnded* event);
    // The start and end areas and the line between them.
    void OnDebugDraw(const Events::DebugDraw* event);

    bool IsCharging() const { return charging_; }
    bool IsHolding() const { return holding_; }
    bool IsFiring() const { return firing_; }
    // The current projectile while it exists and is not marked for destruction, else null.
    GameObject* GetProjectile() const { return projectile_.Get(); }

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

private:
    glm::vec3 LauncherPosition() const;
    void Charge(float dt);
    void Hold(float dt);
    void Fire(float dt);

    float fireCountdown_ = 0.0f;
    float chargeCountdown_ = 0.0f;
    float holdCountdown_ = 0.0f;
    bool charging_ = false;
    bool holding_ = false;
    WatchedObject projectile_;
    bool firing_ = false;
    // The LogicUpdate and DebugDraw of the space the owner stands in when it wakes.
    SpaceSubscription<Events::LogicUpdate, Events::DebugDraw> subscription_;
};

} // namespace KestrinEngine
