// WindRegion: the push, the cap, the entry sound and the leaving pull.
#include "Components/WindRegion.h"

#include "AudioEngine/SoundEmitter.h"
#include "Components/GameplayContacts.h"
#include "Components/GrappleComponent.h"
#include "Components/RigidBody.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Scripting/LuaComponent.h"

#include <algorithm>
#include <cmath>

namespace KestrinEngine {

// Keeps a list of the objects in contact and, on each logic update, pushes the players among them.
// A collision start adds an entry and a collision end removes it, both matched by object id. The
// update first drops entries whose object is gone, then walks a separate vector of pointers. None
// of this runs until Awake has connected the handlers; the constructor only prepares for it.
WindRegion::WindRegion(GameObject* owner) : Component(owner)
{
    if (!owner_)
        return;
    subscription_.SubscribeAwake<&WindRegion::Awake>(this);
    owner_->AddComponent<SoundEmitter>();
}

WindRegion::~WindRegion()
{
    subscription_.Unsubscribe(this);
    Events::DisconnectFrom<Events::CollisionStarted, Events::CollisionEnded>(owner_, this);
}

void WindRegion::CopyFrom(const WindRegion& other)
{
    CopyRegisteredMembers(*this, other);
}

void WindRegion::Register(ComponentRegistration<WindRegion>& registration)
{
    registration.Member<VariableKind::Bool>("OnlyPlayer", &WindRegion::OnlyPlayer);
    registration.Member<VariableKind::Bool>("ReleaseGrapple", &WindRegion::ReleaseGrapple);
    registration.Member<VariableKind::Vec3>("windVelocity_", &WindRegion::windVelocity_);
    registration.Member<VariableKind::Vec3>("windMaxSpeed_", &WindRegion::windMaxSpeed_);
}

void WindRegion::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&WindRegion::OnLogicUpdate>(this);
    Events::ConnectTo<&WindRegion::OnCollisionStarted, &WindRegion::OnCollisionEnded>(owner_, this);
}

std::vector<GameObject*> WindRegion::ObjectsInside() const
{
    std::vector<GameObject*> objects;
    for (const Occupant& occupant : inside_)
        if (GameObject* object = occupant.object.Get())
            objects.push_back(object);
    return objects;
}

// The two halves are independent: the rope is stopped even when the player has no scripts.
void WindRegion::ReleaseGrappleOf(GameObject* player)
{
    if (GrappleComponent* grapple = player->GetComponent<GrappleComponent>())
        grapple->StopDrawRope();
    const LuaComponent* scripts = player->GetComponent<LuaComponent>();
    if (!scripts)
        return;
    const Lua::LuaRef controller = scripts->GetScript("PlayerController");
    // A raw set writes the field directly, without running any metamethod of the script's table.
    if (controller.IsTable())
        controller.RawSet("isGrappling", false);
}

void WindRegion::OnLogicUpdate(const Events::LogicUpdate* event)
{
    // Objects deleted (or marked for deletion) since they entered leave the list unread.
    std::erase_if(inside_, [](const Occupant& occupant) { return occupant.object.Get() == nullptr; });
    // Scales the wind by the length of the step: windVelocity_.y = 40 with DeltaTime = 0.25 adds
    // 10 to the vertical speed. The product is taken in double and narrowed once.
    const glm::vec3 step(static_cast<float>(static_cast<double>(windVelocity_.x) * event->DeltaTime),
                         static_cast<float>(static_cast<double>(windVelocity_.y) * event->DeltaTime),
                         static_cast<float>(static_cast<double>(windVelocity_.z) * event->DeltaTime));
    const float limit = std::fabs(windMaxSpeed_.y);
    // Handlers reached from here may change the list; work from a copy of the objects.
    for (GameObject* object : ObjectsInside()) {
        // Skipped objects stay listed. The child limit is inclusive: 500 children are still
        // pushed, 501 are not.
        if (!IsPlayerObject(object) || object->GetChildren().size() > maxPushedChildren)
            continue;
        RigidBody* body = object->GetComponent<RigidBody>();
        if (!body)
            continue;
        body->velocity_ += step;
        if (ReleaseGrapple)
            ReleaseGrappleOf(object);
        // The cap follows the push, so the step just added counts: with windMaxSpeed_.y = 10, a
        // speed of 8 plus a step of 4 ends at 10, and -12 becomes -10. The default of 0 stops
        // vertical motion on every update. The x and z speeds are not capped.
        float& vy = body->velocity_.y;
        if (std::fabs(vy) > limit)
            vy = vy > 0.0f ? windMaxSpeed_.y : -limit;
    }
}

void WindRegion::OnCollisionStarted(const Events::CollisionStarted* event)
{
    GameObject* other = OtherObjectOf(owner_, event->Owner, event->CollidedWith);
    if (!other || (event->Owner && event->Owner->IsMarkedForDestruction()) ||
        (event->CollidedWith && event->CollidedWith->IsMarkedForDestruction()))
        return;
    if (IsPlayerObject(other))
        if (SoundEmitter* emitter = owner_->GetComponent<SoundEmitter>())
            emitter->PlaySoundEvent("Air Lift");
    // One entry per id, however many starts arrive, so that a single end event clears the object
    // from the list.
    const std::int32_t id = other->GetID();
    const bool listed =
        std::any_of(inside_.begin(), inside_.end(), [&](const Occupant& occupant) { return occupant.id == id; });
    if (!listed)
        inside_.push_back(Occupant{WatchedObject(other), id});
}

void WindRegion::OnCollisionEnded(const Events::CollisionEnded* event)
{
    GameObject* other = OtherObjectOf(owner_, event->Owner, event->CollidedWith);
    if (!other)
        return;
    // Applies to any object with a RigidBody, listed or not. With windMaxSpeed_.y = 10, a speed of
    // 4 leaves at 7 and -4 leaves at 3, while 10 or more in either direction is left alone.
    if (RigidBody* body = other->GetComponent<RigidBody>()) {
        float& vy = body->velocity_.y;
        if (std::fabs(windMaxSpeed_.y) > std::fabs(vy))
            vy = (windMaxSpeed_.y + vy) * 0.5f;
    }
    const std::int32_t id = other->GetID();
    for (std::size_t i = 0; i < inside_.size(); ++i) {
        if (inside_[i].id == id) {
            // Fills the gap with the last entry instead of shifting the rest: [A, B, C] without A
            // becomes [C, B].
            inside_[i] = inside_.back();
            inside_.pop_back();
            return;
        }
    }
}

} // namespace KestrinEngine
