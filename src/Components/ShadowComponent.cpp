// ShadowComponent: the downward search among the space's boxes and the shadow's draw.
#include "Components/ShadowComponent.h"

#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/GameObject.h"
#include "Core/IntersectSegments2D.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/DrawSubscription.h"
#include "Graphics/GLError.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/SpriteUniforms.h"
#include "Graphics/Texture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <limits>

namespace KestrinEngine {

namespace {

constexpr float FarAway = std::numeric_limits<float>::max();
// The shadow image's height in world units.
constexpr float ShadowHeight = 10.0f;

// Where the downward segment from `from` of length `reach` meets the horizontal edge at height `edgeY`
// between x0 and x1 (ends included); the point keeps the segment's z. A segment of no length or an edge of
// no width meets nothing.
bool CrossesEdge(const glm::vec3& from, float reach, float edgeY, float x0, float x1, glm::vec3& point)
{
    if (!(reach > 0.0f) || x0 == x1)
        return false;
    const Segment down{from, from - glm::vec3(0.0f, reach, 0.0f)};
    const Segment edge{glm::vec3(x0, edgeY, from.z), glm::vec3(x1, edgeY, from.z)};
    glm::vec3 crossing(0.0f);
    glm::vec3 overlapEnd(0.0f);
    if (IntersectSegments2D(down, edge, &crossing, &overlapEnd) != 1)
        return false;
    point = crossing;
    return true;
}

// True for a box that casts: a solid collider on an object that does not move.
bool IsSolidGround(const GameObject& object)
{
    const BoxColliderComp* collider = object.GetComponent<BoxColliderComp>();
    if (!collider || collider->Ghost)
        return false;
    const RigidBody* body = object.GetComponent<RigidBody>();
    return !body || body->static_;
}

} // namespace

ShadowComponent::ShadowComponent(GameObject* owner) : Component(owner)
{
    if (gResourceManager)
        texture_.Set(gResourceManager->GetResource<Texture>(0, "shadow.png"));
    DrawSubscription::SubscribeAwake<&ShadowComponent::Awake>(this);
}

ShadowComponent::~ShadowComponent()
{
    DrawSubscription::Unsubscribe(this);
}

void ShadowComponent::CopyFrom(const ShadowComponent& other)
{
    ShadowMaxDistance = other.ShadowMaxDistance;
}

void ShadowComponent::Register(ComponentRegistration<ShadowComponent>& registration)
{
    registration.Member<VariableKind::Float>("ShadowMaxDistance", &ShadowComponent::ShadowMaxDistance);
}

void ShadowComponent::Awake(const Events::Awake*)
{
    DrawSubscription::SubscribeDraw<&ShadowComponent::Draw>(this);
}

ShadowComponent::Surface ShadowComponent::FindSurfaceBelow() const
{
    Surface best;
    const Transform* own = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    if (!own || !space_)
        return best;
    const glm::vec3 p = own->translation_;
    float bestDistance = FarAway;
    for (GameObject* child : space_->GetChildren()) {
        if (!child || child == owner_ || !IsSolidGround(*child))
            continue;
        const Transform* t = child->GetComponent<Transform>();
        const BoxColliderComp* collider = child->GetComponent<BoxColliderComp>();
        if (!t)
            continue;
        // The collider's world box, as the collision step computes it.
        const float width = collider->collider_scale_.x * t->scale_.x;
        const float height = collider->collider_scale_.y * t->scale_.y;
        const float centreX = t->translation_.x + collider->offset_from_obj.x * t->scale_.x;
        const float centreY = t->translation_.y + collider->offset_from_obj.y * t->scale_.y;
        const float edges[2] = {centreY + height / 2.0f, centreY - height / 2.0f}; // top first: ties keep it
        for (const float edgeY : edges) {
            glm::vec3 point(0.0f);
            if (!CrossesEdge(p, ShadowMaxDistance, edgeY, centreX - width / 2.0f, centreX + width / 2.0f, point))
                continue;
            // A meeting point at the very origin is taken for "no point".
            const glm::vec3 d = point - p;
            const float distance = point.x == 0.0f && point.y == 0.0f ? FarAway : glm::dot(d, d);
            if (distance < bestDistance) {
                bestDistance = distance;
                best.point = point;
                best.object = child;
            }
        }
    }
    return best;
}

float ShadowComponent::AlphaAt(float distance) const
{
    if (!(distance < ShadowMaxDistance))
        return 0.0f;
    return (1.0f - distance / ShadowMaxDistance) * 0.9f;
}

void ShadowComponent::Draw(const Events::Draw* event)
{
    const CameraComponent* camera = event->camera;
    Transform* own = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    if (!camera || !own || !camera->IsVisible(*own))
        return;
    KESTRIN_CHECK_GL();
    const Surface surface = FindSurfaceBelow();
    if (!surface.object)
        return;
    const glm::vec3 p = own->translation_;
    glm::vec3 q = surface.point;
    q.z = p.z - 0.5f;
    const float distance = glm::length(p - q);
    if (!(distance < ShadowMaxDistance))
        return;
    Graphics::Shader* shader = gResourceManager ? gResourceManager->GetShader("minimal") : nullptr;
    KESTRIN_CHECK_GL();
    if (!shader || !shader->IsLoaded())
        return;

    SpriteUniforms uniforms;
    uniforms.objectToWorld =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(q.x - 0.25f * distance, q.y, q.z + 1.0f)),
                   glm::vec3(own->scale_.x, ShadowHeight, 1.0f));
    uniforms.worldToScreen = camera->GetWorldToScreen();
    uniforms.playerWorldPosition = camera->GetViewPosition();
    uniforms.tint = glm::vec4(1.0f, 1.0f, 1.0f, AlphaAt(distance));
    shader->Use();
    uniforms.Apply(*shader);
    KESTRIN_CHECK_GL();
    if (Texture* texture = texture_.Get()) {
        texture->Bind();
        KESTRIN_CHECK_GL();
    }
    // The shadow stands half a unit in front of its object and is drawn before it (among equal depths the
    // later subscriber draws first): its depth would cut its own shape out of the object's lower edge. It
    // darkens what is already drawn and hides nothing.
    glDepthMask(GL_FALSE);
    GetQuadMesh(1, 1)->Draw();
    glDepthMask(GL_TRUE);
    KESTRIN_CHECK_GL();
}

} // namespace KestrinEngine
