// WindRegion: a zone of air that carries the player. While the player object is in contact with the region's
// box, every logic update adds the wind to the player's RigidBody velocity and caps its vertical speed, and
// with ReleaseGrapple set keeps the player off the grappling hook. Entering plays "Air Lift" on the region's
// own SoundEmitter (the constructor adds one); leaving pulls the vertical speed half-way towards the limit.
// Every object whose contact started is listed until its contact ends; an object deleted meanwhile is
// forgotten, never read.
#pragma once

#include "AudioEngine/WatchedObject.h"
#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace KestrinEngine {

class WindRegion : public Component {
public:
    // Objects with more children than this are never pushed.
    static constexpr std::size_t maxPushedChildren = 500;

    // Subscribes Awake on the owner and gives the owner a SoundEmitter.
    explicit WindRegion(GameObject* owner);
    // Unsubscribes from the listeners that exist.
    ~WindRegion() override;

    // Takes over the other's registered settings; the list of objects inside starts empty.
    void CopyFrom(const WindRegion& other);

    static void Register(ComponentRegistration<WindRegion>& registration);

    void Awake(const Events::Awake* event);
    void OnLogicUpdate(const Events::LogicUpdate* event);
    void OnCollisionStarted(const Events::CollisionStarted* event);
    void OnCollisionEnded(const Events::CollisionEnded* event);

    // The listed objects that still exist, in order of entry.
    std::vector<GameObject*> ObjectsInside() const;

    // Registered members: saved, loaded and edited under these names.
    bool OnlyPlayer = false;
    bool ReleaseGrapple = false;
    glm::vec3 windVelocity_ = glm::vec3(0.0f);
    glm::vec3 windMaxSpeed_ = glm::vec3(0.0f);

private:
    struct Occupant {
        WatchedObject object;
        std::int32_t id;
    };

    // The player's rope off (GrappleEnded for a grappled object) and its script's "isGrappling" false; a
    // player without a GrappleComponent or without the script misses only that part.
    static void ReleaseGrappleOf(GameObject* player);

    std::vector<Occupant> inside_;
    // The LogicUpdate of the space the owner stands in when it wakes.
    SpaceSubscription<Events::LogicUpdate> subscription_;
};

} // namespace KestrinEngine
