// DropTrigger: a platform that falls some time after the player touched a trigger area. The trigger object
// carries a BoxColliderComp. On its first logic update the component spawns the platform from an archetype,
// places it relative to the centre of its own box and holds it as a static body; the player's contact starts
// a countdown of dropDelay_ seconds (each new contact restarts it); when it runs out the platform gets
// gravity and stops being static, and the trigger object deletes itself with its children. The platform
// belongs to the space and outlives the trigger; the trigger forgets it once it is deleted.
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

class DropTrigger : public Component {
public:
    // The bit of the DebugDraw flags word that turns the gameplay debug shapes on.
    static constexpr std::int32_t debugShapesFlag = 0x20;

    // Subscribes Awake on the owner; the handlers are subscribed only when the owner is woken.
    explicit DropTrigger(GameObject* owner);
    // Unsubscribes from the listeners that exist.
    ~DropTrigger() override;

    // Takes over the other's settings and countdown; the copy spawns a platform of its own.
    void CopyFrom(const DropTrigger& other);

    static void Register(ComponentRegistration<DropTrigger>& registration);

    void Awake(const Events::Awake* event);
    // The spawn (until it succeeds), then the countdown.
    void OnLogicUpdate(const Events::LogicUpdate* event);
    // A new contact of the player arms the trigger.
    void OnCollisionStarted(const Events::CollisionStarted* event);
    void OnContactChange(const Events::CollisionPersisted* event);
    void OnContactEnd(const Events::CollisionEnded* event);
    // The archetype's prototype where the platform goes, its box, and a line to it.
    void OnDebugDraw(const Events::DebugDraw* event);

    // Where the platform stands: the trigger's box centre plus platformPos_ in x and y, twice platformPos_.z.
    glm::vec3 PlatformPosition();
    // The spawned platform while it exists, else null.
    GameObject* GetPlatform() const { return platform_.Get(); }
    bool IsArmed() const { return armed_; }
    float GetCountdown() const { return countdown_; }
    bool IsSpawnPending() const { return spawnPending_; }

    // Registered members: saved, loaded and edited under these names.
    float dropDelay_ = 0.0f;
    std::string archetype_;
    glm::vec2 platformScale_ = glm::vec2(0.0f);
    glm::vec3 platformPos_ = glm::vec3(0.0f);

private:
    // Moves and scales an object as the platform is placed.
    void Place(GameObject* object);

    float countdown_ = 0.0f;
    bool armed_ = false;
    WatchedObject platform_;
    bool spawnPending_ = true;
    // The LogicUpdate and DebugDraw of the space the owner stands in when it wakes.
    SpaceSubscription<Events::LogicUpdate, Events::DebugDraw> subscription_;
};

} // namespace KestrinEngine
