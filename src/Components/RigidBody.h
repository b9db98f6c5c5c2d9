// RigidBody: moves its object with a velocity, gravity and the colliders' contact response. No mass, no
// friction, no rotation: a body stops its motion into what it touches, is pushed back out of it at its next
// update, and rests (gravity off) while it lies on top of something. The response runs inside the box
// colliders' contact passes (CollisionUpdate), the integration at RigidBodyUpdate. A body expects a
// BoxColliderComp on its object; without one it moves but never touches anything.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace KestrinEngine {

class RigidBody : public Component {
public:
    // Gravity in world units per second squared, and the downward speed below which it still applies.
    static constexpr float gravity = 300.0f;
    static constexpr float fallSpeedLimit = 450.0f;
    // Overlaps of this size or more on an axis are not treated as contacts to resolve on that axis.
    static constexpr float largestResolvedOverlap = 30.0f;

    // Subscribes Awake on the owner; the handlers are subscribed only when the owner is woken.
    explicit RigidBody(GameObject* owner);
    // Unsubscribes from the owner's and the space's listeners that exist.
    ~RigidBody() override;

    // Takes over the other's registered settings; velocity, normal, penetration and ground flag stay.
    void CopyFrom(const RigidBody& other);

    static void Register(ComponentRegistration<RigidBody>& registration);
    // Registers the Lua class RigidBody, derived from Component (wrap_RigidBody.cpp).
    static void BindLua(lua_State* L);

    void Awake(const Events::Awake* event);
    void OnCollisionStarted(const Events::CollisionStarted* event);
    void OnCollisionPersisted(const Events::CollisionPersisted* event);
    void OnCollisionEnded(const Events::CollisionEnded* event);
    // Gravity, then the push-out of the stored overlap (while resting or touching), then the motion.
    void OnRigidBodyUpdate(const Events::RigidBodyUpdate* event);

    // The contact response between this body's object and the other object of a contact, in either order.
    // Nothing happens unless one of the two is this body's object and both carry a BoxColliderComp.
    void ResolveCollision(GameObject* a, GameObject* b);

    void SetHasGravity(bool hasGravity) { hasGravity_ = hasGravity; }
    void SetIsStatic(bool isStatic) { static_ = isStatic; }
    void SetIsOnGround(bool isOnGround) { isOnGround_ = isOnGround; }
    void SetVelocityX(float x) { velocity_.x = x; }
    void SetVelocityY(float y) { velocity_.y = y; }
    void SetVelocity(const glm::vec3& velocity) { velocity_ = velocity; }

    // Registered members: saved, loaded and edited under these names.
    bool hasGravity_ = true;
    bool static_ = false;

    // Set while the body rests on something; only scripts read it.
    bool isOnGround_ = false;
    // How far the box is inside the box it touches, per axis, as the last response found it; the own
    // collider's pass resets it to (0, 0).
    glm::vec2 penetration_ = glm::vec2(0.0f);
    // World units per second; z is zeroed by every update.
    glm::vec3 velocity_ = glm::vec3(0.0f);
    // Per axis +1 or -1: the side of the last touched box this body lies on (+1 right of it or above it).
    glm::vec2 normal_ = glm::vec2(0.0f);

private:
    // True when the contact involves a ghost collider, or a side without a collider: no response then.
    bool IgnoresContact(const GameObject* a, const GameObject* b) const;

    // The RigidBodyUpdate of the space the owner stands in when it wakes.
    SpaceSubscription<Events::RigidBodyUpdate> subscription_;
};

} // namespace KestrinEngine
