// DropTrigger: spawn, countdown, drop and the debug shapes.
#include "Components/DropTrigger.h"

#include "Components/BoxColliderComp.h"
#include "Components/DebugCurve.h"
#include "Components/GameplayContacts.h"
#include "Components/RigidBody.h"
#include "Core/ArchetypeManager.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/Sprite.h"

#include <algorithm>
#include <cmath>

namespace KestrinEngine {

// Runs a platform trap as a small state machine driven by the space's events. Waking connects the
// handlers; logic updates then spawn the platform, and a player contact arms the countdown that a
// later update finishes by releasing the body and deleting the trigger. PlatformPosition and Place
// are shared by the spawn and the debug drawing, so the preview appears where the real platform
// goes. The platform is held only through a watched reference, because it may disappear before the
// drop.
DropTrigger::DropTrigger(GameObject* owner) : Component(owner)
{
    subscription_.SubscribeAwake<&DropTrigger::Awake>(this);
}

DropTrigger::~DropTrigger()
{
    subscription_.Unsubscribe(this);
    Events::DisconnectFrom<Events::CollisionStarted, Events::CollisionPersisted, Events::CollisionEnded>(owner_, this);
}

void DropTrigger::CopyFrom(const DropTrigger& other)
{
    CopyRegisteredMembers(*this, other);
    // A copy of an armed trigger continues from the same remaining time: with 0.4 seconds left, it
    // drops its own platform 0.4 seconds later. platform_ is deliberately not taken over, so two
    // triggers never release the same body.
    countdown_ = other.countdown_;
    armed_ = other.armed_;
    spawnPending_ = true;
}

void DropTrigger::Register(ComponentRegistration<DropTrigger>& registration)
{
    registration.Member<VariableKind::Float>("dropDelay_", &DropTrigger::dropDelay_);
    registration.Member<VariableKind::String>("archetype_", &DropTrigger::archetype_);
    registration.Member<VariableKind::Vec2>("platformScale_", &DropTrigger::platformScale_);
    registration.Member<VariableKind::Vec3>("platformPos_", &DropTrigger::platformPos_);
}

void DropTrigger::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&DropTrigger::OnLogicUpdate, &DropTrigger::OnDebugDraw>(this);
    Events::ConnectTo<&DropTrigger::OnCollisionStarted, &DropTrigger::OnContactChange, &DropTrigger::OnContactEnd>(
        owner_, this);
}

glm::vec3 DropTrigger::PlatformPosition()
{
    glm::vec3 center(0.0f);
    if (BoxColliderComp* collider = owner_->GetComponent<BoxColliderComp>()) {
        // The box is refreshed before its centre is read, so an owner that has moved gives its
        // current place.
        collider->UpdateBox();
        center = collider->GetBoxCenter();
    } else if (const Transform* transform = owner_->GetComponent<Transform>()) {
        // Without a box the trigger's own position stands in for the box centre.
        center = transform->GetTranslation();
    }
    // The centre's depth plays no part. A centre of (100, 50) with platformPos_ (20, -10, 3) gives
    // (120, 40, 6).
    return glm::vec3(center.x + platformPos_.x, center.y + platformPos_.y, 2.0f * platformPos_.z);
}

void DropTrigger::Place(GameObject* object)
{
    Transform* transform = object->GetComponent<Transform>();
    if (!transform)
        return;
    transform->SetTranslation(PlatformPosition());
    transform->InvalidateMatrix();
    transform->SetScale(platformScale_);
}

void DropTrigger::OnLogicUpdate(const Events::LogicUpdate* event)
{
    const float dt = static_cast<float>(event->DeltaTime);
    if (spawnPending_) {
        // A failed spawn leaves spawnPending_ set, so each later update tries again and logs
        // again. The countdown below runs regardless of the outcome.
        GameObject* spawned = gArchetypeManager ? gArchetypeManager->Spawn(archetype_) : nullptr;
        if (spawned) {
            platform_ = WatchedObject(spawned);
            Place(spawned);
            if (RigidBody* body = spawned->GetComponent<RigidBody>())
                body->static_ = true;
            spawnPending_ = false;
        } else {
            LogMessage("Archetype on drop platform didn't exist: " + archetype_, Error);
        }
    }
    if (!armed_)
        return;
    countdown_ -= dt;
    // The drop needs a value below zero, so even a delay of 0 waits for an update with a positive
    // time step.
    if (countdown_ >= 0.0f)
        return;
    // If the platform has already gone, the trigger still deletes itself.
    if (GameObject* platform = platform_.Get()) {
        if (RigidBody* body = platform->GetComponent<RigidBody>()) {
            body->hasGravity_ = true;
            body->static_ = false;
        }
    }
    owner_->Delete();
    // Disarming keeps a further update from repeating the drop, unless a new contact arms the
    // trigger again.
    armed_ = false;
}

void DropTrigger::OnCollisionStarted(const Events::CollisionStarted* event)
{
    if (!PlayerTakesPart(event->Owner, event->CollidedWith))
        return;
    armed_ = true;
    countdown_ = dropDelay_;
}

void DropTrigger::OnContactChange(const Events::CollisionPersisted*)
{
}

void DropTrigger::OnContactEnd(const Events::CollisionEnded*)
{
}

void DropTrigger::OnDebugDraw(const Events::DebugDraw* event)
{
    if ((event->showProfiler & debugShapesFlag) == 0 || !gArchetypeManager || !event->camera)
        return;
    const auto found = gArchetypeManager->Table().find(archetype_);
    if (found == gArchetypeManager->Table().end() || !found->second)
        return;
    GameObject* prototype = found->second;
    // This moves and scales the shared prototype itself, not a copy. Spawned platforms get their
    // own Place call, so they do not depend on where the preview left it.
    Place(prototype);
    if (Sprite* sprite = prototype->GetComponent<Sprite>()) {
        const Events::Draw draw{event->camera, static_cast<double>(event->deltaTime),
                                static_cast<double>(event->timeScale)};
        sprite->Draw(&draw);
    }
    if (BoxColliderComp* box = prototype->GetComponent<BoxColliderComp>())
        BoxColliderComp::DrawDebugOutline(box->GetDebugOutline(), event->camera->GetWorldToScreen());

    // Called before the box centre is read below, because it also refreshes the owner's box.
    const glm::vec3 target = PlatformPosition();
    glm::vec3 from(0.0f);
    if (const BoxColliderComp* collider = owner_->GetComponent<BoxColliderComp>())
        from = collider->GetBoxCenter();
    from.z = platformPos_.z;
    const float halfDistance = std::hypot(target.x - from.x, target.y - from.y) / 2.0f;
    // One step per 25 units of half the distance: 400 units give 8 steps, while 100 units give 2,
    // raised to the minimum of 3.
    const int detail = std::max(3, static_cast<int>(halfDistance / 25.0f));
    DebugCurve::Draw(from, target, detail, 10.0f, glm::vec4(0.3f, 0.3f, 1.0f, 1.0f), event->camera);
}

} // namespace KestrinEngine
