// BoxColliderComp: the box, the contact pass and the debug outline.
#include "Components/BoxColliderComp.h"

#include "Components/RigidBody.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GLError.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Platform/Lua/LifetimeRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace KestrinEngine {

namespace {

// Boxes up to half of this apart on an axis still touch.
constexpr float contactSlack = 0.1f;

// One object of the space as the pass found it when it began; the id tells a deleted object from a new one
// made later at the same address.
struct Candidate {
    GameObject* object;
    std::int32_t id;
};

bool IsStillAlive(const Candidate& candidate)
{
    return Lua::LifetimeRegistry::Current(candidate.object).serial != 0 && candidate.object->GetID() == candidate.id;
}

// Watches for deletions while the pass runs the handlers of the events it sends. As long as no lifetime has
// ended since the last look, every pointer the pass holds is still good; after one has, the pass checks
// itself and the candidates it has yet to examine before touching any of them.
class DeletionWatch {
public:
    explicit DeletionWatch(const BoxColliderComp* collider)
        : self_(Lua::LifetimeRegistry::Current(collider))
        , seen_(Lua::LifetimeRegistry::EndedCount())
    {
    }

    // True when something was deleted since the last call (or since the watch began).
    bool SomethingEnded()
    {
        const std::uint64_t now = Lua::LifetimeRegistry::EndedCount();
        if (now == seen_)
            return false;
        seen_ = now;
        return true;
    }

    bool CollectorAlive() const { return Lua::LifetimeRegistry::IsAlive(self_); }

private:
    Lua::LifetimeRegistry::Stamp self_;
    std::uint64_t seen_;
};

// The velocity a contact reports: the difference of the two bodies, or the one body's own velocity.
glm::vec3 ContactVelocity(const RigidBody* own, const RigidBody* other)
{
    if (own && other)
        return own->velocity_ - other->velocity_;
    if (own)
        return own->velocity_;
    if (other)
        return other->velocity_;
    return glm::vec3(0.0f);
}

} // namespace

BoxColliderComp::BoxColliderComp(GameObject* owner) : Component(owner)
{
    subscription_.SubscribeAwake<&BoxColliderComp::Awake>(this);
}

BoxColliderComp::~BoxColliderComp()
{
    subscription_.Unsubscribe(this);
}

void BoxColliderComp::CopyFrom(const BoxColliderComp& other)
{
    offset_from_obj = other.offset_from_obj;
    collider_scale_ = other.collider_scale_;
    Ghost = other.Ghost;
    material_type = other.material_type;
    GrappleCenters = other.GrappleCenters;
    Grapplable = other.Grapplable;
}

void BoxColliderComp::Register(ComponentRegistration<BoxColliderComp>& registration)
{
    registration.Member<VariableKind::Int>("material_type", &BoxColliderComp::material_type);
    registration.Member<VariableKind::Bool>("Ghost", &BoxColliderComp::Ghost);
    registration.Member<VariableKind::Bool>("Grapplable", &BoxColliderComp::Grapplable);
    registration.Member<VariableKind::Bool>("GrappleCenters", &BoxColliderComp::GrappleCenters);
    registration.Member<VariableKind::Vec2>("collider_scale_", &BoxColliderComp::collider_scale_);
    registration.Member<VariableKind::Vec3>("offset_from_obj", &BoxColliderComp::offset_from_obj);
    registration.Requires("Transform");
}

void BoxColliderComp::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&BoxColliderComp::OnCollisionUpdate, &BoxColliderComp::OnDebugDraw>(this);
}

void BoxColliderComp::UpdateBox()
{
    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    if (!transform)
        return;
    const glm::vec3& t = transform->translation_;
    const glm::vec2& s = transform->scale_;
    boxCenter_.x = t.x + offset_from_obj.x * s.x;
    boxCenter_.y = t.y + offset_from_obj.y * s.y;
    boxSize_ = glm::vec2(collider_scale_.x * s.x, collider_scale_.y * s.y);
}

bool BoxColliderComp::BoxesOverlap(const glm::vec3& centerA, const glm::vec2& sizeA, const glm::vec3& centerB,
                                   const glm::vec2& sizeB)
{
    return sizeA.x + sizeB.x + contactSlack > 2.0f * std::fabs(centerA.x - centerB.x) &&
           sizeA.y + sizeB.y + contactSlack > 2.0f * std::fabs(centerA.y - centerB.y);
}

void BoxColliderComp::OnCollisionUpdate(const Events::CollisionUpdate*)
{
    for (std::int32_t id : pendingContacts_)
        contacts_.insert(id);
    pendingContacts_.clear();
    UpdateBox();
    if (RigidBody* body = owner_->GetComponent<RigidBody>())
        body->penetration_ = glm::vec2(0.0f);
    if (!subscription_.Space())
        return;

    // A copy: the handlers of the events sent below may add objects to the space or delete some.
    const std::vector<GameObject*>& children = subscription_.Space()->GetChildren();
    std::vector<Candidate> candidates;
    candidates.reserve(children.size());
    for (GameObject* child : children)
        candidates.push_back(Candidate{child, child->GetID()});

    DeletionWatch watch(this);
    const auto stillHere = [&](std::size_t from) {
        if (!watch.SomethingEnded())
            return true;
        if (!watch.CollectorAlive())
            return false;
        for (std::size_t i = from; i < candidates.size(); ++i)
            if (candidates[i].object && !IsStillAlive(candidates[i]))
                candidates[i].object = nullptr;
        return true;
    };

    GameObject* const own = owner_;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        GameObject* other = candidates[i].object;
        if (!other || other == own)
            continue;
        RigidBody* ownBody = own->GetComponent<RigidBody>();
        RigidBody* otherBody = other->GetComponent<RigidBody>();
        if (ownBody && otherBody && ownBody->static_ && otherBody->static_)
            continue;
        BoxColliderComp* otherCollider = other->GetComponent<BoxColliderComp>();
        if (!otherCollider)
            continue;
        otherCollider->UpdateBox();
        const bool overlap = BoxesOverlap(boxCenter_, boxSize_, otherCollider->boxCenter_, otherCollider->boxSize_);
        const std::int32_t otherId = candidates[i].id;
        const bool known = !contacts_.empty() && contacts_.count(otherId) != 0;
        if (!overlap && !known)
            continue;

        // Sends to the own object, then to the other when it is still there; false when this collider went
        // away meanwhile (the pass must stop at once).
        const auto sendToBoth = [&](const auto& toOwn, const auto& toOther) {
            Events::SendEvent(own, toOwn);
            if (!stillHere(i))
                return false;
            if (candidates[i].object) {
                Events::SendEvent(other, toOther);
                if (!stillHere(i))
                    return false;
            }
            return true;
        };

        if (overlap && !known) {
            // Built for each side: each names its receiver as Owner.
            const glm::vec3 velocity = ContactVelocity(ownBody, otherBody);
            if (!sendToBoth(Events::CollisionStarted{own, other, velocity},
                            Events::CollisionStarted{other, own, velocity}))
                return;
            pendingContacts_.push_back(otherId);
            if (candidates[i].object)
                if (BoxColliderComp* collider = other->GetComponent<BoxColliderComp>())
                    collider->pendingContacts_.push_back(own->GetID());
        } else if (overlap) {
            const Events::CollisionPersisted persisted{own, other};
            if (!sendToBoth(persisted, persisted))
                return;
        } else if (known) {
            const Events::CollisionEnded ended{own, other};
            if (!sendToBoth(ended, ended))
                return;
            contacts_.erase(otherId);
            if (candidates[i].object)
                if (BoxColliderComp* collider = other->GetComponent<BoxColliderComp>())
                    collider->contacts_.erase(own->GetID());
        }
    }
}

BoxColliderComp::DebugOutline BoxColliderComp::GetDebugOutline()
{
    UpdateBox();
    DebugOutline outline;
    outline.model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(boxCenter_.x, boxCenter_.y, 1.0f)),
                               glm::vec3(boxSize_.x, boxSize_.y, 1.0f));
    const RigidBody* body = owner_ ? owner_->GetComponent<RigidBody>() : nullptr;
    if (!body)
        outline.color = glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    else if (Ghost)
        outline.color = glm::vec4(1.0f, 1.0f, 0.0f, 0.7f);
    else if (body->static_)
        outline.color = glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
    else
        outline.color = glm::vec4(0.0f, 1.0f, 1.0f, 1.0f);
    return outline;
}

void BoxColliderComp::DrawDebugOutline(const DebugOutline& outline, const glm::mat4& worldToScreen)
{
    if (!gResourceManager)
        return;
    Mesh* quad = GetQuadMesh(1, 1);
    Graphics::Shader* shader = gResourceManager->GetShader("SolidColor");
    // Uniforms can only be set on a linked program: without one (still loading, or failed) nothing is drawn.
    if (!shader || !shader->IsLoaded() || shader->GetProgram() == 0)
        return;
    shader->Use();
    CheckGLError("Shader", 253);
    shader->SetUniform("projection", worldToScreen * outline.model);
    shader->SetUniform4f("color", outline.color);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    quad->Draw();
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

glm::mat4 BoxColliderComp::CameraWorldToScreen(const CameraComponent* camera)
{
    return camera ? camera->GetWorldToScreen() : glm::mat4(1.0f);
}

void BoxColliderComp::OnDebugDraw(const Events::DebugDraw* event)
{
    if ((event->showProfiler & debugOutlineFlag) == 0 || !worldToScreenSource)
        return;
    DrawDebugOutline(GetDebugOutline(), worldToScreenSource(event->camera));
}

} // namespace KestrinEngine
