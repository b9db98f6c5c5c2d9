// GrappleComponent: the hook cast, attaching and detaching, the rope constraint, the impact and the drawing.
#include "Components/GrappleComponent.h"

#include "AudioEngine/SoundEmitter.h"
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/ArchetypeManager.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/IntersectSegments2D.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/BezierMesh.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GLError.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"
#include "Graphics/SpriteUniforms.h"
#include "Graphics/Texture.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace KestrinEngine {

namespace {

using Lifetimes = Lua::LifetimeRegistry;

// Casts a hook against the boxes of the space, holds the player on a rope and draws both.
// TryGrapple finds and announces a target, AttachTo fixes the rope length and DrawRope starts the
// visible hook; Detach ends the constraint and StopDrawRope ends the drawing and announces it.
// Logic updates preview the aim while detached and constrain the player while attached. Drawing
// first turns that state into a plan of quads and curves, then submits it. Event handlers may
// destroy objects, so held pointers are paired with lifetime stamps and checked before use.
constexpr float farAway = std::numeric_limits<float>::max();
// Beyond this fraction of the rope length outward motion is taken away.
constexpr float taughtFraction = 0.99f;
// A squared distance this small counts as the player sitting on the grapple point.
constexpr float onThePoint = 0.01f;
// Slack below this means the player went well past the rope's end; the rope then grows by ropeGrowth.
constexpr float overstretched = -0.1f;
constexpr float ropeGrowth = 1.1f;
// While the radial part of the velocity is below this, the swing keeps its speed.
constexpr float keptSpeedLimit = 0.1f;
constexpr float drawDepth = 60.0f;
constexpr float ropeThickness = 1.5f;
constexpr float detailPerUnit = 0.5f;
constexpr float travelWave = 0.5f;
constexpr float arrowSize = 15.0f;
// Measured in arrow sizes, because the offset is applied inside the scaled frame: 1.5 times 15
// puts the arrow 22.5 units from the player.
constexpr float arrowOffset = 1.5f;
constexpr float reticleSize = 12.0f;
constexpr float reticleSpin = 0.5f;
// The reticle is hidden for a target closer than 45 units (squared here).
constexpr float reticleHideDistance = 2025.0f;
const glm::vec4 aimTint(1.5f, 1.5f, 1.5f, 1.0f);
const glm::vec3 zAxis(0.0f, 0.0f, 1.0f);

constexpr const char* ropeTextureName = "TT_Rope.png";
constexpr const char* hookTextureName = "DP_Hook_01.png";
constexpr const char* arrowTextureName = "UI_Elements/UI_Arrow01.png";
constexpr const char* reticleTextureName = "UI_Elements/UI_Reticle_05.png";

Texture* FetchTexture(const char* name)
{
    return gResourceManager ? gResourceManager->GetTexture<Texture>(name) : nullptr;
}

// One set of routes serves every grapple component. Each entry may be null and is tested before it
// is called.
GrappleComponent::EventRoutes routes{};

Transform* TransformOf(const GameObject* object)
{
    return object ? object->GetComponent<Transform>() : nullptr;
}

// The angle of a direction from the x axis, negative below it; a zero direction gives 0.
float AngleOf(glm::vec2 direction, bool below)
{
    // Rounding can push a unit vector's x slightly past 1, where acos would return NaN, hence the
    // clamp. acos alone covers only the upper half: (0, -1) gives a quarter turn, and the flag
    // makes it negative.
    const float angle = std::acos(std::clamp(direction.x, -1.0f, 1.0f));
    return below ? -angle : angle;
}

// The unit vector along `d` in the plane; (1, 0) for a zero vector, whose direction is undefined.
glm::vec2 PlaneDirection(glm::vec2 d)
{
    const float length = glm::length(d);
    return length > 0.0f ? d / length : glm::vec2(1.0f, 0.0f);
}

MeshVertex Vertex(const glm::vec3& position, glm::vec2 uv)
{
    return MeshVertex{position, uv};
}

} // namespace

GrappleComponent::GrappleComponent(GameObject* owner) : Component(owner)
{
    // The rope and hook textures are looked up once here, unlike the arrow and reticle, which are
    // fetched each time the aim is planned.
    ropeTexture_.Set(FetchTexture(ropeTextureName));
    hookTexture_.Set(FetchTexture(hookTextureName));
    subscription_.SubscribeAwake<&GrappleComponent::Awake>(this);
}

GrappleComponent::~GrappleComponent()
{
    subscription_.Unsubscribe(this);
    // This also runs for a component that was never woken, so the installed disconnect must accept
    // a pair that was never connected.
    if (routes.disconnect && owner_)
        routes.disconnect(owner_, this);
}

void GrappleComponent::SetEventRoutes(const EventRoutes& installed)
{
    // Replaces the whole set. Components already awake are not reconnected, so the routes have to
    // be installed before the components wake.
    routes = installed;
}

void GrappleComponent::Register(ComponentRegistration<GrappleComponent>& registration)
{
    registration.Member<VariableKind::Float>("MaxRopeLength", &GrappleComponent::MaxRopeLength);
}

void GrappleComponent::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&GrappleComponent::OnLogicUpdate, &GrappleComponent::OnDraw>(this);
    if (routes.connect && owner_)
        routes.connect(owner_, this);
}

// A null object is allowed and means a fixed point in the world. With an object, FollowRope
// recomputes the point from the offset stored by the latest CastHook, so the cast that found the
// object should be the last one before attaching.
void GrappleComponent::AttachTo(GameObject* object, const glm::vec3& point)
{
    attached_ = true;
    SetObjectGrappledTo(object);
    GrapplePoint = point;
    const Transform* transform = TransformOf(owner_);
    // The current distance becomes the rope length: a player at (0, 0, 0) and a point at (30, 40,
    // 0) give 50. The depth difference counts here, while FollowRope measures in the plane.
    ropeLength_ = transform ? glm::distance(transform->translation_, GrapplePoint) : 0.0f;
}

// Ends only the constraint. The rope stays visible and the end event unsent until StopDrawRope is
// called.
void GrappleComponent::Detach()
{
    attached_ = false;
    objectGrappledTo_ = nullptr;
}

GameObject* GrappleComponent::GetObjectGrappledTo() const
{
    return Lifetimes::IsAlive(objectGrappledToStamp_) ? objectGrappledTo_ : nullptr;
}

void GrappleComponent::SetObjectGrappledTo(GameObject* object)
{
    // Pointer and stamp must change together, since the stamp alone tells whether the pointer may
    // still be used.
    objectGrappledTo_ = object;
    objectGrappledToStamp_ = Lifetimes::Current(object);
}

// Besides returning the hit, this stores hitLocation_ and hitOffset_ for the impact and for
// following a moving box. A miss leaves the earlier values in place. The aim preview uses the same
// cast, so what the reticle shows follows the same rules as a real shot.
GrappleComponent::CastResult GrappleComponent::CastHook(glm::vec3 from, glm::vec3 to)
{
    CastResult best;
    from.z = 0.0f;
    to.z = 0.0f;
    GameObject* space = owner_ ? owner_->GetSpace() : nullptr;
    // Towards the start point itself the cast has no direction and finds nothing.
    if (!space || to == from)
        return best;
    // The target gives only the direction, and the reach is always MaxRopeLength. From (0, 0)
    // towards (3, 4) with a length of 100 the cast ends at (60, 80). The equality test above keeps
    // normalize from dividing by zero.
    const Segment cast{from, from + glm::normalize(to - from) * MaxRopeLength};
    float bestDistance = farAway;
    for (GameObject* child : space->GetChildren()) {
        if (!child || child == owner_)
            continue;
        BoxColliderComp* box = child->GetComponent<BoxColliderComp>();
        // Solid boxes are targets unless marked grapplable; ghost boxes only when marked.
        if (!box || box->Ghost != box->Grapplable)
            continue;
        box->UpdateBox();
        const glm::vec3& c = box->GetBoxCenter();
        const float w = box->GetBoxSize().x / 2.0f;
        const float h = box->GetBoxSize().y / 2.0f;
        const Segment edges[4] = {
            {{c.x - w, c.y + h, 0.0f}, {c.x - w, c.y - h, 0.0f}}, // left
            {{c.x + w, c.y + h, 0.0f}, {c.x + w, c.y - h, 0.0f}}, // right
            {{c.x - w, c.y + h, 0.0f}, {c.x + w, c.y + h, 0.0f}}, // top
            {{c.x + w, c.y - h, 0.0f}, {c.x - w, c.y - h, 0.0f}}, // bottom
        };
        for (const Segment& edge : edges) {
            glm::vec3 points[2] = {glm::vec3(0.0f), glm::vec3(0.0f)};
            if (const int count = IntersectSegments2D(cast, edge, &points[0], &points[1]))
                KeepNearestHit(from, points, count, child, bestDistance, best);
        }
    }
    if (!best.object)
        return best;
    // The winning object passed the box test in the loop, so its box is present here.
    BoxColliderComp* box = best.object->GetComponent<BoxColliderComp>();
    box->UpdateBox();
    // A centring box moves the rope's end to its centre, but hitLocation_ keeps the point on the
    // edge, where the impact effect appears.
    if (box->GrappleCenters) {
        best.point = box->GetBoxCenter();
        hitOffset_ = glm::vec3(0.0f);
    } else {
        // Kept relative to the centre so the hook travels with the box. A hit at (90, 55) on a box
        // centred at (100, 50) stores (-10, 5); when the box moves to (120, 50), the hook point
        // becomes (110, 55).
        hitOffset_ = glm::vec3(hitLocation_.x - box->GetBoxCenter().x, hitLocation_.y - box->GetBoxCenter().y, 0.0f);
    }
    return best;
}

void GrappleComponent::KeepNearestHit(const glm::vec3& from, const glm::vec3* points, int count, GameObject* candidate,
                                      float& bestDistance, CastResult& best)
{
    // Only the points the intersection reported count, so a hit at the world origin is a hit like any other.
    int nearest = 0;
    float nearestDistance = glm::dot(points[0] - from, points[0] - from);
    if (count == 2) {
        const float second = glm::dot(points[1] - from, points[1] - from);
        if (nearestDistance > second) {
            nearest = 1;
            nearestDistance = second;
        }
    }
    // Both values are squared distances, which order the same way without roots. The strict
    // comparison keeps the earlier candidate on a tie.
    if (nearestDistance < bestDistance) {
        bestDistance = nearestDistance;
        best.object = candidate;
        best.point = points[nearest];
        hitLocation_ = points[nearest];
    }
}

// Announces a hit but does not attach the rope. The owner hears of it first, then the target if it
// survived the first send.
GameObject* GrappleComponent::TryGrapple(glm::vec3 from, glm::vec3 to)
{
    const CastResult hit = CastHook(from, to);
    SoundEmitter* emitter = owner_ ? owner_->GetComponent<SoundEmitter>() : nullptr;
    if (!hit.object) {
        if (emitter)
            emitter->PlaySoundEvent("Grapple_Miss");
        return nullptr;
    }
    if (emitter)
        emitter->PlaySoundEvent("Grapple_Fire");
    // The handlers may be scripts: neither this component nor the hit object is trusted after a send
    // without checking that it is still there.
    const Lifetimes::Stamp self = Lifetimes::Current(this);
    const Lifetimes::Stamp target = Lifetimes::Current(hit.object);
    if (routes.sendStarted) {
        routes.sendStarted(owner_, owner_, hit.object, hit.point);
        if (Lifetimes::IsAlive(target))
            routes.sendStarted(hit.object, owner_, hit.object, hit.point);
    }
    // A target destroyed by a handler counts as no grapple, although the firing sound has already
    // started.
    if (!Lifetimes::IsAlive(target))
        return nullptr;
    // The hit still stands for the caller, but the members below must not be written once this
    // component is gone.
    if (!Lifetimes::IsAlive(self))
        return hit.object;
    // Remembered for the end event, separately from objectGrappledTo_, which the rope follows.
    grappledObject_ = hit.object;
    grappledObjectStamp_ = target;
    if (const BoxColliderComp* box = hit.object->GetComponent<BoxColliderComp>())
        hitMaterial_ = box->material_type;
    return hit.object;
}

// May be called repeatedly to move the rope's start with the player. Only the first call after a
// stop restarts the hook's flight; later ones just update the ends.
void GrappleComponent::DrawRope(glm::vec3 start, glm::vec3 end)
{
    ropeStart_ = start;
    ropeEnd_ = end;
    if (!drawingRope_) {
        impactPending_ = true;
        hookTimer_ = 0.0f;
    }
    drawingRope_ = true;
}

// Safe to repeat: once the grappled object is cleared, no second end event goes out. If that
// object has died meanwhile, the owner is still told, with null as the object.
void GrappleComponent::StopDrawRope()
{
    drawingRope_ = false;
    if (!grappledObject_)
        return;
    // Cleared before the sends, so a handler that grapples again keeps its new object.
    GameObject* object = Lifetimes::IsAlive(grappledObjectStamp_) ? grappledObject_ : nullptr;
    grappledObject_ = nullptr;
    SendGrappleEnded(object);
}

void GrappleComponent::SendGrappleEnded(GameObject* object)
{
    if (!routes.sendEnded)
        return;
    // The stamp is taken before the first send, because the owner's handlers may destroy the
    // object that is to be notified next.
    const Lifetimes::Stamp target = Lifetimes::Current(object);
    routes.sendEnded(owner_, owner_, object);
    if (object && Lifetimes::IsAlive(target))
        routes.sendEnded(object, owner_, object);
}

void GrappleComponent::OnLogicUpdate(const Events::LogicUpdate* event)
{
    const float dt = static_cast<float>(event->DeltaTime);
    time_ += dt;
    Transform* transform = TransformOf(owner_);
    if (!transform)
        return;
    if (!attached_) {
        if (!event->Input)
            return;
        const glm::vec3 mouse = event->Input->GetMousePosition();
        const CastResult preview = CastHook(transform->translation_, mouse);
        // On a miss the reticle point falls back to the mouse, so the aim arrow keeps turning with
        // it.
        reticlePoint_ = preview.object ? preview.point : mouse;
        reticleOnTarget_ = preview.object != nullptr;
        return;
    }
    // Checked before FollowRope, which reads the object's box. The pointer test lets a rope tied
    // to a fixed point, with no object, carry on.
    if (objectGrappledTo_ && !Lifetimes::IsAlive(objectGrappledToStamp_)) {
        DetachFromLostObject();
        return;
    }
    FollowRope();
    RunImpact(dt);
}

// All state is cleared before the send, so handlers see a detached grapple and may start a new
// one. Unlike StopDrawRope, it notifies the owner even when no grappled object was recorded.
void GrappleComponent::DetachFromLostObject()
{
    objectGrappledTo_ = nullptr;
    attached_ = false;
    drawingRope_ = false;
    impactPending_ = false;
    GameObject* other = grappledObject_ && Lifetimes::IsAlive(grappledObjectStamp_) ? grappledObject_ : nullptr;
    grappledObject_ = nullptr;
    SendGrappleEnded(other);
}

void GrappleComponent::FollowRope()
{
    if (objectGrappledTo_)
        if (BoxColliderComp* box = objectGrappledTo_->GetComponent<BoxColliderComp>()) {
            box->UpdateBox();
            const glm::vec3& c = box->GetBoxCenter();
            // In the plane the point follows the box, while its depth comes from the hit and not
            // from the box.
            GrapplePoint = glm::vec3(c.x + hitOffset_.x, c.y + hitOffset_.y, hitOffset_.z + hitLocation_.z);
        }
    Transform* transform = TransformOf(owner_);
    RigidBody* body = owner_->GetComponent<RigidBody>();
    const glm::vec3 position = transform->translation_;
    // Points from the grapple point to the player, so a positive product with the velocity means
    // moving away along the rope.
    const glm::vec2 d(position.x - GrapplePoint.x, position.y - GrapplePoint.y);
    const float distanceSquared = glm::dot(d, d);
    glm::vec2 v = body ? glm::vec2(body->velocity_) : glm::vec2(0.0f);
    const float speed = glm::length(v);
    const float length = ropeLength_;

    // Removes only the outward part of the velocity. With length 100, d = (0, -100) and v = (3,
    // -4), the product is 400, the removed part is (0, -4) and (3, 0) remains. A positive product
    // also rules out a zero d, so the division is defined.
    if (glm::dot(v, d) > 0.0f && distanceSquared > (taughtFraction * length) * (taughtFraction * length))
        v -= (glm::dot(v, d) / distanceSquared) * d;
    if (distanceSquared > length * length && distanceSquared >= onThePoint) {
        // Pulls the player straight back onto the circle: 104 units out on a rope of 100 becomes
        // 100. The slack below still uses the distance measured before this move.
        const glm::vec2 onCircle = glm::vec2(GrapplePoint) + d / std::sqrt(distanceSquared) * length;
        transform->SetTranslation(glm::vec3(onCircle, position.z));
    }
    // A rope of no length is taut, whatever the distance.
    slack = length > 0.0f ? 1.0f - distanceSquared / (length * length) : 0.0f;
    // For a length of 100, a distance of 105 gives a slack of -0.1025 and the rope grows to 110;
    // at 104 the slack is -0.0816 and the length stays.
    if (slack < overstretched)
        ropeLength_ = length * ropeGrowth;
    // Gives back the speed lost when the outward part was removed, so a taut rope turns the motion
    // instead of braking it. In the example above, (3, 0) becomes (5, 0), the speed of the
    // original (3, -4).
    if (std::fabs(glm::dot(v, d)) < keptSpeedLimit && speed > 0.0f && glm::dot(v, v) > 0.0f)
        v = v / glm::length(v) * speed;
    if (body)
        body->velocity_ = glm::vec3(v, 0.0f);
}

// Runs only while attached, so an unattached hook never reaches its impact. The update that
// completes the travel time still returns early, and the sound and effects follow on the next one.
void GrappleComponent::RunImpact(float deltaTime)
{
    if (!impactPending_)
        return;
    if (hookTimer_ < hookTravelTime_) {
        hookTimer_ += deltaTime;
        return;
    }
    impactPending_ = false;
    if (SoundEmitter* emitter = owner_->GetComponent<SoundEmitter>()) {
        // Set before the sound event is played, so the surface is already known when the event
        // starts.
        emitter->SetGlobalVariable("Strike Surface", static_cast<float>(hitMaterial_));
        emitter->PlaySoundEvent("Grapple");
    }
    if (hitMaterial_ == 2) {
        SpawnImpact("GrappleImpact_Stone", impactDepth);
        SpawnImpact("GrappleImpact_Stone_Spark", sparkDepth);
    } else {
        SpawnImpact("GrappleImpact_Dirt", impactDepth);
    }
}

// A failed spawn is tolerated, since TransformOf accepts null.
void GrappleComponent::SpawnImpact(const char* archetype, float depth) const
{
    if (!gArchetypeManager)
        return;
    GameObject* effect = gArchetypeManager->Spawn(archetype);
    if (Transform* transform = TransformOf(effect))
        transform->SetTranslation(glm::vec3(hitLocation_.x, hitLocation_.y, depth));
}

int GrappleComponent::RopeDetail(float ropeLength)
{
    const float detail = std::ceil(ropeLength * detailPerUnit);
    // Written as a negated comparison so that NaN also ends up at the limit, and no value too
    // large for an int reaches the cast. A length of 51 gives 25.5, rounded up to 26.
    if (!(detail < static_cast<float>(largestRopeDetail)))
        return largestRopeDetail;
    return detail > 0.0f ? static_cast<int>(detail) : 0;
}

// Chooses between aiming, flying hook and attached rope without issuing draw calls. It is not
// const, because the rope plans store ends, hook angle and tint for later frames. enabled_ hides
// only the aim; a rope already being drawn stays visible.
GrappleComponent::DrawPlan GrappleComponent::PlanDraw()
{
    DrawPlan plan;
    if (!drawingRope_) {
        if (enabled_)
            PlanAim(plan);
    } else if (impactPending_) {
        PlanFlyingHook(plan);
    } else {
        PlanAttachedRope(plan);
    }
    return plan;
}

void GrappleComponent::PlanAim(DrawPlan& plan) const
{
    const Transform* transform = TransformOf(owner_);
    if (!transform)
        return;
    const glm::vec3 p = transform->translation_;
    const glm::vec3 r = reticlePoint_;
    const glm::vec3 d = r - p;
    const float lengthSquared = glm::dot(d, d);
    // With the target exactly on the player there is no direction, so the arrow points right
    // instead of dividing by zero.
    const glm::vec3 n = lengthSquared > 0.0f ? d / std::sqrt(lengthSquared) : glm::vec3(1.0f, 0.0f, 0.0f);
    const float angle = AngleOf(glm::vec2(n), n.y < 0.0f);

    glm::mat4 arrow = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, drawDepth));
    arrow = glm::rotate(arrow, angle, zAxis);
    arrow = glm::scale(arrow, glm::vec3(arrowSize, arrowSize, 1.0f));
    // Translating after the rotation and scale moves the arrow along its own direction, so it
    // circles the player as the aim turns.
    arrow = glm::translate(arrow, glm::vec3(arrowOffset, 0.0f, 1.0f));
    plan.quads.push_back({Quad::Kind::Arrow, arrow, FetchTexture(arrowTextureName), aimTint});

    if (!reticleOnTarget_ || !(lengthSquared > reticleHideDistance))
        return;
    // The size pulses between 11 and 13 around reticleSize.
    const float size = std::cos(2.0f * time_) + reticleSize;
    glm::mat4 reticle = glm::translate(glm::mat4(1.0f), glm::vec3(r.x, r.y, drawDepth));
    reticle = glm::rotate(reticle, reticleSpin * time_, zAxis);
    reticle = glm::scale(reticle, glm::vec3(size, size, 1.0f));
    plan.quads.push_back({Quad::Kind::Reticle, reticle, FetchTexture(reticleTextureName), aimTint});
}

void GrappleComponent::PlanFlyingHook(DrawPlan& plan)
{
    ropeEnd_ = GrapplePoint;
    const glm::vec2 s(ropeStart_);
    const glm::vec2 e(ropeEnd_);
    const glm::vec2 dir = PlaneDirection(e - s);
    const glm::vec2 perp(-dir.y, dir.x);
    // The flown fraction of the way: from (0, 0) to (40, 0), a value of 0.25 puts the hook at (10,
    // 0). hookTravelTime_ must not be zero.
    const float u = hookTimer_ / hookTravelTime_;
    const glm::vec3 hook = (1.0f - u) * glm::vec3(s, 1.0f) + u * glm::vec3(e, 1.0f);
    // Stored in a member so the attached hook keeps its last flight angle while the player swings.
    hookAngle_ = AngleOf(dir, hook.y - s.y < 0.0f);

    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(hook.x, hook.y, hook.z + drawDepth));
    model = glm::rotate(model, hookAngle_, zAxis);
    model = glm::scale(model, glm::vec3(hookSize_, hookSize_, 1.0f));
    plan.quads.push_back({Quad::Kind::Hook, model, hookTexture_.Get(), tint_});

    // The travelling rope waves from the player to the hook, alternating sides, starting on the left.
    const int segments = std::max(travelSegments_, 1);
    // The rope is split only as far as the hook has flown. The minimum of one segment protects
    // this division.
    const float piece = glm::length(glm::vec2(hook) - s) / static_cast<float>(segments);
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) * piece;
        const float amplitude = i % 2 == 0 ? travelWave : -travelWave;
        const glm::vec2 start = s + t0 * dir;
        const glm::vec2 end = start + piece * dir;
        // The control point lies half-way along the piece and 0.5 units to one side. Start and end
        // stay on the straight line, so neighbouring pieces meet.
        const glm::vec2 control = s + (t0 + piece / 2.0f) * dir + amplitude * perp;
        plan.rope.push_back({glm::vec3(start, drawDepth), glm::vec3(end, drawDepth), glm::vec3(control, drawDepth)});
    }
    // Taken from the full rope length and not the flown part, so the detail does not grow during
    // the flight.
    plan.ropeDetail = RopeDetail(ropeLength_);
    // An untinted hook still gets a visible rope, and keeps it.
    if (glm::dot(tint_, tint_) < 0.1f)
        tint_ = glm::vec4(1.0f);
    plan.ropeTint = tint_;
}

void GrappleComponent::PlanAttachedRope(DrawPlan& plan)
{
    ropeEnd_.x = GrapplePoint.x;
    ropeEnd_.y = GrapplePoint.y;
    // Equal depths make the direction and length below purely planar, so the depth terms in the
    // curves come out as zero.
    ropeStart_.z = 1.0f;
    ropeEnd_.z = 1.0f;
    const glm::vec3 d = ropeEnd_ - ropeStart_;
    const float length = glm::length(d);
    const glm::vec3 dir = length > 0.0f ? d / length : glm::vec3(1.0f, 0.0f, 0.0f);
    const glm::vec3 perp(-dir.y, dir.x, 0.0f);

    glm::mat4 model = glm::translate(glm::mat4(1.0f), glm::vec3(ropeEnd_.x, ropeEnd_.y, ropeEnd_.z + drawDepth));
    model = glm::rotate(model, hookAngle_, zAxis);
    model = glm::scale(model, glm::vec3(hookSize_, hookSize_, 1.0f));
    plan.quads.push_back({Quad::Kind::Hook, model, hookTexture_.Get(), tint_});

    // The rope sags by the slack: the control point drops by slack times the rope length.
    const int segments = std::max(sagSegments_, 1);
    const float piece = length / static_cast<float>(segments);
    // For a level rope of length 100 pointing right, this is (0, -99, 0). A slack of 0.1 then
    // lowers the control point by 9.9 units, and a slack of 0 leaves the rope straight.
    const glm::vec3 sag(perp.x, perp.y - ropeLength_, perp.z);
    for (int i = 0; i < segments; ++i) {
        const float t0 = static_cast<float>(i) * piece;
        const float t1 = t0 + piece;
        const float tm = t0 + piece / 2.0f;
        // Alternating signs bend neighbouring pieces in opposite directions.
        const float amplitude = i % 2 == 0 ? slack : -slack;
        const glm::vec3 start = ropeStart_ + t0 * dir;
        const glm::vec3 end = ropeStart_ + t1 * dir;
        const glm::vec3 control = ropeStart_ + tm * dir + amplitude * sag;
        plan.rope.push_back({glm::vec3(start.x, start.y, drawDepth + t0 * dir.z),
                             glm::vec3(end.x, end.y, drawDepth + t1 * dir.z),
                             glm::vec3(control.x, control.y, drawDepth + tm * dir.z + amplitude * perp.z)});
    }
    plan.ropeDetail = RopeDetail(ropeLength_);
    plan.ropeTint = tint_;
}

void GrappleComponent::OnDraw(const Events::Draw* event)
{
    const CameraComponent* camera = event->camera;
    if (!camera)
        return;
    // Planned before the shader is checked, so the stored rope ends and hook angle stay current
    // even while nothing can be drawn.
    const DrawPlan plan = PlanDraw();
    const glm::mat4 worldToScreen = camera->GetWorldToScreen();
    Graphics::Shader* shader = gResourceManager ? gResourceManager->GetShader<Graphics::Shader>("minimal") : nullptr;
    // Until the shader has loaded there is nothing to draw the quads with (another program may be current).
    if (!plan.quads.empty() && shader && shader->IsLoaded()) {
        shader->Use();
        KESTRIN_CHECK_GL();
        for (const Quad& quad : plan.quads) {
            SpriteUniforms uniforms;
            uniforms.objectToWorld = quad.model;
            uniforms.worldToScreen = worldToScreen;
            uniforms.playerWorldPosition = camera->GetViewPosition();
            uniforms.tint = quad.tint;
            uniforms.Apply(*shader);
            KESTRIN_CHECK_GL();
            if (quad.texture) {
                // Binding affects the active texture unit, so unit 0 is selected first. A quad
                // without a texture skips this and uses whatever is bound already.
                glActiveTexture(GL_TEXTURE0);
                quad.texture->Bind();
                KESTRIN_CHECK_GL();
            }
            GetQuadMesh(1, 1)->Draw();
            KESTRIN_CHECK_GL();
        }
    }
    if (plan.rope.empty())
        return;
    // The curves are rebuilt for each draw because their ends move with the player. The rope does
    // not depend on the quad shader above and is drawn even when that is not loaded.
    BezierMesh curves;
    for (const RopeCurve& curve : plan.rope)
        curves.AddCurve(Vertex(curve.start, {0.0f, 0.5f}), Vertex(curve.end, {1.0f, 0.5f}),
                        Vertex(curve.control, {0.0f, 0.0f}));
    if (Texture* rope = ropeTexture_.Get()) {
        glActiveTexture(GL_TEXTURE0);
        rope->Bind();
        KESTRIN_CHECK_GL();
    }
    curves.Draw(worldToScreen, plan.ropeDetail, ropeThickness, plan.ropeTint);
    KESTRIN_CHECK_GL();
}

} // namespace KestrinEngine
