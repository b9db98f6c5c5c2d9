// Projectile: the launcher's cycle and its debug shapes.
#include "Components/Projectile.h"

#include "Components/BoxColliderComp.h"
#include "Components/DebugCurve.h"
#include "Components/GameplayContacts.h"
#include "Components/RigidBody.h"
#include "Core/ArchetypeManager.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace KestrinEngine {

namespace {

// The projectile's body when the projectile still exists and has one.
RigidBody* BodyOf(GameObject* projectile)
{
    return projectile ? projectile->GetComponent<RigidBody>() : nullptr;
}

// The object must not be null; the callers make sure of that by first getting a body from BodyOf.
// An object without a Transform stays where it is.
void MoveTo(GameObject* object, const glm::vec3& position)
{
    if (Transform* transform = object->GetComponent<Transform>()) {
        transform->SetTranslation(position);
        transform->InvalidateMatrix();
    }
}

} // namespace

Projectile::Projectile(GameObject* owner) : Component(owner)
{
    subscription_.SubscribeAwake<&Projectile::Awake>(this);
}

Projectile::~Projectile()
{
    subscription_.Unsubscribe(this);
    Events::DisconnectFrom<Events::CollisionStarted, Events::CollisionPersisted, Events::CollisionEnded>(owner_, this);
}

void Projectile::CopyFrom(const Projectile& other)
{
    CopyRegisteredMembers(*this, other);
    // The firing stage is not a registered member, so the copy above leaves it alone and it is
    // cleared here.
    firing_ = false;
}

void Projectile::Register(ComponentRegistration<Projectile>& registration)
{
    registration.Member<VariableKind::Float>("speed_", &Projectile::speed_);
    registration.Member<VariableKind::Float>("fireDelay_", &Projectile::fireDelay_);
    registration.Member<VariableKind::Float>("chargeTime_", &Projectile::chargeTime_);
    registration.Member<VariableKind::Float>("holdTime_", &Projectile::holdTime_);
    registration.Member<VariableKind::Bool>("continuousFire_", &Projectile::continuousFire_);
    registration.Member<VariableKind::Bool>("alwaysFire_", &Projectile::alwaysFire_);
    registration.Member<VariableKind::String>("archetype_", &Projectile::archetype_);
    registration.Member<VariableKind::Vec2>("projStartRange_", &Projectile::projStartRange_);
    registration.Member<VariableKind::Vec2>("projEndRange_", &Projectile::projEndRange_);
    registration.Member<VariableKind::Vec3>("start_", &Projectile::start_);
    registration.Member<VariableKind::Vec3>("end_", &Projectile::end_);
}

void Projectile::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&Projectile::OnLogicUpdate, &Projectile::OnDebugDraw>(this);
    Events::ConnectTo<&Projectile::OnCollisionStarted, &Projectile::OnContactChange, &Projectile::OnCollisionEnded>(
        owner_, this);
    // Starts the first cycle without a contact; other launchers wait for OnCollisionStarted.
    if (alwaysFire_)
        charging_ = true;
}

glm::vec3 Projectile::LauncherPosition() const
{
    const Transform* transform = owner_->GetComponent<Transform>();
    return transform ? transform->GetTranslation() : glm::vec3(0.0f);
}

// Runs at most one stage per update. Charging is tested first, so a contact that sets charging_
// during a hold or a firing takes precedence over that stage.
void Projectile::OnLogicUpdate(const Events::LogicUpdate* event)
{
    const float dt = static_cast<float>(event->DeltaTime);
    if (!projectile_.Get())
        projectile_ = WatchedObject();
    if (charging_)
        Charge(dt);
    else if (holding_)
        Hold(dt);
    else if (firing_)
        Fire(dt);
}

// The stage changes in the update that finds the countdown already used up: with 1.0 left and
// steps of 0.5, two updates count and the third spawns. Only OnCollisionStarted refills the
// countdown here, so a repeat charge begun by Fire spawns on its first update, and holdTime_ and
// fireDelay_ set the pace of continuous fire.
void Projectile::Charge(float dt)
{
    if (chargeCountdown_ > 0.0f) {
        chargeCountdown_ -= dt;
        return;
    }
    holdCountdown_ = holdTime_;
    firing_ = false;
    charging_ = false;
    holding_ = true;
    projectile_ = WatchedObject(gArchetypeManager ? gArchetypeManager->Spawn(archetype_) : nullptr);
}

void Projectile::Hold(float dt)
{
    if (holdCountdown_ > 0.0f) {
        GameObject* projectile = projectile_.Get();
        // The hold time runs only while there is a projectile with a body to hold.
        RigidBody* body = BodyOf(projectile);
        if (!body)
            return;
        holdCountdown_ -= dt;
        // Stopping and replacing the projectile on each held update keeps it at the launch point,
        // even when the launcher itself moves.
        body->velocity_ = glm::vec3(0.0f);
        MoveTo(projectile, LauncherPosition() + start_);
        return;
    }
    firing_ = true;
    charging_ = false;
    holding_ = false;
}

void Projectile::Fire(float dt)
{
    // The delay counts down only in this stage and must fall below zero: from 1.0 with steps of
    // 0.4, the third update reaches -0.2 and launches.
    fireCountdown_ -= dt;
    GameObject* projectile = projectile_.Get();
    RigidBody* body = BodyOf(projectile);
    if (fireCountdown_ >= 0.0f || !body)
        return;
    // A launcher whose aim point is its launch point has no direction: its projectile is let go standing.
    const glm::vec3 aim = end_ - start_;
    // Normalizing a zero vector would divide by zero, hence the length test. For an aim of (3, 4,
    // 0) and speed_ 10, the launch velocity is (6, 8, 0).
    const glm::vec3 direction = glm::length(aim) > 0.0f ? glm::normalize(aim) : glm::vec3(0.0f);
    if (!continuousFire_) {
        body->velocity_ = direction * speed_;
        firing_ = false;
        fireCountdown_ = 0.0f;
        // A single-shot launcher removes itself after its launch. The members are written before
        // this call and the function returns right after it, so nothing here depends on the
        // launcher afterwards.
        owner_->Delete();
        return;
    }
    // The projectile was last placed during the hold and may have drifted while the delay ran, so
    // it is put back at the launch point before it gets its velocity.
    MoveTo(projectile, LauncherPosition() + start_);
    body->velocity_ = direction * speed_;
    fireCountdown_ = fireDelay_;
    // Closes the loop: the next update charges again and spawns a new projectile, whose launch
    // waits for the delay set above.
    charging_ = true;
    firing_ = false;
}

void Projectile::OnCollisionStarted(const Events::CollisionStarted* event)
{
    if (!PlayerTakesPart(event->Owner, event->CollidedWith))
        return;
    // Each new player contact restarts the charge from its full time, even when one is already
    // running.
    chargeCountdown_ = chargeTime_;
    charging_ = true;
}

// Connected in Awake, but a lasting contact changes nothing; the cycle reacts only to its start
// and its end.
void Projectile::OnContactChange(const Events::CollisionPersisted*)
{
}

void Projectile::OnCollisionEnded(const Events::CollisionEnded* event)
{
    if (!PlayerTakesPart(event->Owner, event->CollidedWith))
        return;
    // The hold flag is left alone, so a projectile already being held finishes its hold and then
    // moves on to Fire, where the cleared countdown adds no delay.
    firing_ = false;
    charging_ = false;
    fireCountdown_ = 0.0f;
}

void Projectile::OnDebugDraw(const Events::DebugDraw* event)
{
    if ((event->showProfiler & debugShapesFlag) == 0 || !event->camera)
        return;
    const glm::mat4 worldToScreen = event->camera->GetWorldToScreen();
    const glm::vec3 launcher = LauncherPosition();
    const auto area = [&](const glm::vec3& point, const glm::vec2& range, const glm::vec4& color) {
        const glm::mat4 model =
            glm::scale(glm::translate(glm::mat4(1.0f), launcher + point), glm::vec3(range.x, range.y, 1.0f));
        BoxColliderComp::DrawDebugOutline(BoxColliderComp::DebugOutline{model, color}, worldToScreen);
    };
    area(start_, projStartRange_, glm::vec4(0.2f, 0.7f, 0.2f, 1.0f));
    area(end_, projEndRange_, glm::vec4(0.2f, 0.2f, 1.0f, 1.0f));
    const float length = glm::length(glm::vec3((end_.x - start_.x) / 2.0f, (end_.y - start_.y) / 2.0f, start_.z));
    // One step for each full 25 units of length, and at least 3: a length of 200 gives 8, while 60
    // gives 2 and is raised to 3.
    const int detail = std::max(3, static_cast<int>(length) / 25);
    DebugCurve::Draw(launcher + start_, launcher + end_, detail, 6.0f, glm::vec4(0.0f, 1.0f, 0.0f, 1.0f),
                     event->camera);
}

} // namespace KestrinEngine
