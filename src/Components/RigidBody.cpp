// RigidBody: the contact response and the integration step.
#include "Components/RigidBody.h"

#include "Components/BoxColliderComp.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"

#include <cmath>
#include <utility>

namespace KestrinEngine {

namespace {

// Touching overlaps below this size stop the motion into the other box at once.
constexpr float touchingOverlap = 0.01f;

// Zero counts as in range, so boxes whose edges just meet still get a normal. A gap (negative), 30
// or more, and NaN all answer false.
bool InResolvedRange(float overlap)
{
    return overlap >= 0.0f && overlap < RigidBody::largestResolvedOverlap;
}

// A normal of +1 puts this body on the right or upper side, so a negative velocity heads into the
// other box; -1 is the mirror case. A zero normal or zero velocity answers false.
bool MovesInto(float normal, float velocity)
{
    return (normal > 0.0f && velocity < 0.0f) || (normal < 0.0f && velocity > 0.0f);
}

BoxColliderComp* ColliderOf(const GameObject* object)
{
    return object ? object->GetComponent<BoxColliderComp>() : nullptr;
}

} // namespace

RigidBody::RigidBody(GameObject* owner) : Component(owner)
{
    subscription_.SubscribeAwake<&RigidBody::Awake>(this);
}

RigidBody::~RigidBody()
{
    subscription_.Unsubscribe(this);
    Events::DisconnectFrom<Events::CollisionStarted, Events::CollisionPersisted, Events::CollisionEnded>(owner_, this);
}

void RigidBody::CopyFrom(const RigidBody& other)
{
    hasGravity_ = other.hasGravity_;
    static_ = other.static_;
}

void RigidBody::Register(ComponentRegistration<RigidBody>& registration)
{
    registration.Member<VariableKind::Bool>("hasGravity_", &RigidBody::hasGravity_);
    registration.Member<VariableKind::Bool>("static_", &RigidBody::static_);
    registration.Requires("Transform");
}

void RigidBody::Awake(const Events::Awake*)
{
    Events::ConnectTo<&RigidBody::OnCollisionStarted, &RigidBody::OnCollisionPersisted, &RigidBody::OnCollisionEnded>(
        owner_, this);
    subscription_.Subscribe<&RigidBody::OnRigidBodyUpdate>(this);
}

bool RigidBody::IgnoresContact(const GameObject* a, const GameObject* b) const
{
    // A side without a collider has no box to respond to; ResolveCollision leaves such a contact alone.
    const BoxColliderComp* first = ColliderOf(a);
    const BoxColliderComp* second = ColliderOf(b);
    return (first && first->Ghost) || (second && second->Ghost);
}

void RigidBody::ResolveCollision(GameObject* a, GameObject* b)
{
    // The pair may come in either order. After the swap a must be this body's object; a contact
    // between two other objects, with a null side or with the object itself ends here.
    GameObject* const own = owner_;
    if (a != own)
        std::swap(a, b);
    if (a != own || !b || b == own)
        return;
    GameObject* const other = b;
    BoxColliderComp* ownCollider = ColliderOf(own);
    BoxColliderComp* otherCollider = ColliderOf(other);
    if (!ownCollider || !otherCollider)
        return;
    ownCollider->UpdateBox();
    otherCollider->UpdateBox();

    const auto halfExtent = [](float center, float size) {
        return ((center + size / 2.0f) - (center - size / 2.0f)) / 2.0f;
    };
    const glm::vec3& ownCenter = ownCollider->GetBoxCenter();
    const glm::vec3& otherCenter = otherCollider->GetBoxCenter();
    const float ownHalfWidth = halfExtent(ownCenter.x, ownCollider->GetBoxSize().x);
    const float ownHalfHeight = halfExtent(ownCenter.y, ownCollider->GetBoxSize().y);
    const float otherHalfWidth = halfExtent(otherCenter.x, otherCollider->GetBoxSize().x);
    const float otherHalfHeight = halfExtent(otherCenter.y, otherCollider->GetBoxSize().y);
    const float dx = ownCenter.x - otherCenter.x;
    const float dy = ownCenter.y - otherCenter.y;

    // Positive means overlap, negative a gap: half widths 10 and 20 with dx = 25 give 5, with dx =
    // -35 they give -5.
    float overlapX = ownHalfWidth + otherHalfWidth - std::fabs(dx);
    float overlapY = ownHalfHeight + otherHalfHeight - std::fabs(dy);
    // Side by side: the boxes share some height. Stacked: they share some width.
    const bool side = ownHalfHeight > std::fabs(dy) || otherHalfHeight > std::fabs(dy);
    // Each flag asks whether one box's half size reaches past the other's centre, which is
    // stricter than overlapping. Half heights 5 and 5 with dy = 8 overlap by 2, yet side is false.
    const bool stack = ownHalfWidth > std::fabs(dx) || otherHalfWidth > std::fabs(dx);
    // Sorts out corner contacts; -1 drops an axis. With all half sizes 5, dx = 8 and dy = 8, both
    // axes are dropped and nothing happens. With dy = -8 the x overlap of 2 stays and only y is
    // dropped. This test must read overlapY before the next one overwrites it, or the second case
    // would lose x as well.
    if (overlapX > 0.0f && !side && (overlapY <= 0.0f || dy > 0.0f))
        overlapX = -1.0f;
    if (!stack && overlapY > 0.0f)
        overlapY = -1.0f;

    // With dx exactly 0 neither side is chosen and the earlier normal stays. An axis out of range
    // keeps its stored penetration too.
    if (InResolvedRange(overlapX)) {
        if (dx > 0.0f)
            normal_.x = 1.0f;
        else if (dx < 0.0f)
            normal_.x = -1.0f;
        penetration_.x = overlapX;
        // Only a bare touch stops the motion here; deeper overlaps are left to the velocity check
        // in OnCollisionPersisted.
        if (overlapX < touchingOverlap && MovesInto(normal_.x, velocity_.x))
            velocity_.x = 0.0f;
    }
    // Unlike x, an overlap of exactly 0 is no contact here, so edges that only meet do not ground
    // the body.
    if (overlapY > 0.0f && overlapY < largestResolvedOverlap) {
        if (dy > 0.0f)
            normal_.y = 1.0f;
        else if (dy < 0.0f)
            normal_.y = -1.0f;
        penetration_.y = overlapY;
        // Landing needs a downward velocity, so a body moving up while it overlaps the box below
        // keeps its speed and its gravity.
        if (normal_.y == 1.0f && velocity_.y < 0.0f) {
            velocity_.y = 0.0f;
            hasGravity_ = false;
            isOnGround_ = true;
        }
    }
    // Two moving bodies each correct half of the overlap. A side without a body counts as static.
    const RigidBody* otherBody = other->GetComponent<RigidBody>();
    // An overlap of 4 against another moving body is stored as 2 on each axis it applies to;
    // against a static one the full 4 stays, since that side will not move.
    if (!static_ && otherBody && !otherBody->static_)
        penetration_ *= 0.5f;
}

void RigidBody::OnCollisionStarted(const Events::CollisionStarted* event)
{
    if (IgnoresContact(event->Owner, event->CollidedWith))
        return;
    ResolveCollision(event->Owner, event->CollidedWith);
}

void RigidBody::OnCollisionPersisted(const Events::CollisionPersisted* event)
{
    if (IgnoresContact(event->Owner, event->CollidedWith))
        return;
    // These checks use the normal and penetration left by an earlier response; ResolveCollision
    // renews them only at the end.
    if (penetration_.x > 0.0f && penetration_.x < largestResolvedOverlap && MovesInto(normal_.x, velocity_.x))
        velocity_.x = 0.0f;
    if (normal_.y < 0.0f && velocity_.y >= 0.0f) {
        // Touching something above while not falling: fall away from it.
        hasGravity_ = true;
        isOnGround_ = false;
        // A speed of -1 instead of 0 moves the body down even in an update that skips gravity
        // because a vertical overlap is stored.
        velocity_.y = -1.0f;
    }
    // Accepts a velocity of 0 as well, which the landing test in ResolveCollision does not, so a
    // body already at rest is confirmed as grounded.
    if (normal_.y > 0.0f && velocity_.y <= 0.0f && penetration_.y > 0.0f && penetration_.y < largestResolvedOverlap) {
        hasGravity_ = false;
        isOnGround_ = true;
        velocity_.y = 0.0f;
    }
    ResolveCollision(event->Owner, event->CollidedWith);
}

void RigidBody::OnCollisionEnded(const Events::CollisionEnded* event)
{
    if (IgnoresContact(event->Owner, event->CollidedWith))
        return;
    // The response may ground the body again, so gravity and the ground flag are set after it. In
    // the opposite order a body could leave its support and stay hanging with gravity off.
    ResolveCollision(event->Owner, event->CollidedWith);
    hasGravity_ = true;
    isOnGround_ = false;
}

void RigidBody::OnRigidBodyUpdate(const Events::RigidBodyUpdate* event)
{
    if (static_)
        return;
    // A NaN would pass into the translation below, and no later addition could bring the position
    // back to a number.
    if (std::isnan(velocity_.x))
        velocity_.x = 0.0f;
    if (std::isnan(velocity_.y))
        velocity_.y = 0.0f;
    const float dt = event->deltaTime;
    Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    // Gravity and push-out exclude each other: a stored vertical overlap suspends gravity for this
    // update, and the push-out runs only then or while gravity is off.
    if (hasGravity_ && penetration_.y == 0.0f) {
        // The limit is tested before the step, so the speed can pass it by one step: -449 with dt
        // = 0.016 becomes -453.8 and then stays.
        if (velocity_.y > -fallSpeedLimit)
            velocity_.y -= gravity * dt;
    } else if (transform) {
        if (InResolvedRange(penetration_.y)) {
            // The normal points out of the touched box, so +1 with a penetration of 2 lifts the
            // body by 2.
            transform->translation_.y += normal_.y * penetration_.y;
            transform->InvalidateMatrix();
        }
        if (InResolvedRange(penetration_.x)) {
            transform->translation_.x += normal_.x * penetration_.x;
            transform->InvalidateMatrix();
        }
    }
    velocity_.z = 0.0f;
    if (!transform)
        return;
    transform->translation_.x += dt * velocity_.x;
    transform->translation_.y += velocity_.y * dt;
    transform->InvalidateMatrix();
}

} // namespace KestrinEngine
