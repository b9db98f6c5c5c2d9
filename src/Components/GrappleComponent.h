// GrappleComponent: the player's grappling hook and its rope. The player's scripts cast the hook
// (TryGrapple), show the rope (DrawRope) and let go (StopDrawRope); the component attaches on its own
// GrappleStarted and detaches on GrappleEnded, the game's events (Game/GameEvents.h), which it sends and
// hears through the routes the game installs (SetEventRoutes). Every logic update it previews the cast towards
// the mouse while aiming, or, while attached, keeps the player within the rope's length like a pendulum and,
// once the flying hook arrives, plays the impact sound and places the impact effects. It draws the aim arrow
// and reticle, the flying hook with a wavy rope, or the landed hook with a sagging rope.
//
// The owner is expected to carry a Transform, a RigidBody and a SoundEmitter; what is missing is skipped.
// An object grappled to that is deleted while attached detaches the rope (the owner gets GrappleEnded with
// no object) instead of being read.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/ResourceHandle.h"
#include "Core/SpaceSubscription.h"
#include "Graphics/DrawEvents.h"
#include "Platform/Lua/LifetimeRegistry.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <vector>

struct lua_State;

namespace KestrinEngine {

class Texture;

class GrappleComponent : public Component {
public:
    // What a hook cast found: the object hit (null for a miss) and the point the rope would hang on.
    struct CastResult {
        GameObject* object = nullptr;
        glm::vec3 point{0.0f};
    };

    // One quadratic piece of the rope, in world coordinates.
    struct RopeCurve {
        glm::vec3 start;
        glm::vec3 end;
        glm::vec3 control;
    };

    // What one draw shows: textured quads (arrow, reticle or hook) and the rope's curves.
    struct Quad {
        enum class Kind {
            Arrow,
            Reticle,
            Hook
        };
        Kind kind;
        glm::mat4 model;
        Texture* texture;
        glm::vec4 tint;
    };
    struct DrawPlan {
        std::vector<Quad> quads;
        std::vector<RopeCurve> rope;
        int ropeDetail = 0;
        glm::vec4 ropeTint{0.0f};
    };

    static constexpr float impactDepth = 50.0f;
    static constexpr float sparkDepth = 49.5f;
    static constexpr int largestRopeDetail = 31;

    // Acquires the rope and hook textures and subscribes Awake on the owner.
    explicit GrappleComponent(GameObject* owner);
    // Leaves every listener it joined that still exists; the textures are let go.
    ~GrappleComponent() override;

    // Takes over the other's saved reach (an archetype spawn, the editor's duplicate); nothing else.
    void CopyFrom(const GrappleComponent& other) { MaxRopeLength = other.MaxRopeLength; }

    static void Register(ComponentRegistration<GrappleComponent>& registration);
    // Registers the Lua class GrappleComponent, derived from Component (wrap_GrappleComponent.cpp).
    static void BindLua(lua_State* L);

    void Awake(const Events::Awake* event);
    void OnLogicUpdate(const Events::LogicUpdate* event);
    void OnDraw(const Events::Draw* event);
    // The handlers of the game's GrappleStarted and GrappleEnded, whose records the game declares: a started
    // record carries the Object grappled to and the GrapplePoint.
    template <typename GrappleStartedEvent>
    void OnGrappleStarted(const GrappleStartedEvent* event)
    {
        AttachTo(event->Object, event->GrapplePoint);
    }
    template <typename GrappleEndedEvent>
    void OnGrappleEnded(const GrappleEndedEvent*)
    {
        Detach();
    }

    // How the grapple's events travel; the game installs them at start-up. Until then the component sends
    // nothing and hears nothing.
    struct EventRoutes {
        // Connects the handlers above to the object's listeners (made when missing), in that order.
        void (*connect)(GameObject* object, GrappleComponent* grapple);
        // Leaves the object's listeners that exist.
        void (*disconnect)(const GameObject* object, GrappleComponent* grapple);
        // GrappleStarted {player, object, point} to the receiver's listener, when it has one.
        void (*sendStarted)(const GameObject* receiver, GameObject* player, GameObject* object, const glm::vec3& point);
        // GrappleEnded {player, object} to the receiver's listener, when it has one.
        void (*sendEnded)(const GameObject* receiver, GameObject* player, GameObject* object);
    };
    static void SetEventRoutes(const EventRoutes& routes);

    // Casts from `from` towards `to`; on a hit plays "Grapple_Fire" and sends GrappleStarted to the owner,
    // then to the hit object. On a miss plays "Grapple_Miss". Returns the object hit.
    GameObject* TryGrapple(glm::vec3 from, glm::vec3 to);
    // The nearest grapplable box edge along the cast from `from` towards `to`, at most MaxRopeLength away.
    // Also records the hit location and its offset from the box centre.
    CastResult CastHook(glm::vec3 from, glm::vec3 to);
    // Shows the rope between the two points; the first call after a hidden rope starts the hook's flight.
    void DrawRope(glm::vec3 start, glm::vec3 end);
    // Hides the rope and sends GrappleEnded for the object of the last successful TryGrapple, if any.
    void StopDrawRope();
    void SetTint(float r, float g, float b, float a) { tint_ = glm::vec4(r, g, b, a); }
    glm::vec3 GetHitLocation() const { return hitLocation_; }
    // Null once the object has been deleted.
    GameObject* GetObjectGrappledTo() const;
    void SetObjectGrappledTo(GameObject* object);

    // What OnDraw would show now (it also advances the flying hook's angle and the tint fallback).
    DrawPlan PlanDraw();
    // The curve detail of a rope of that length: half its length rounded up, at most 31.
    static int RopeDetail(float ropeLength);

    bool IsAttached() const { return attached_; }
    bool IsDrawingRope() const { return drawingRope_; }
    bool IsImpactPending() const { return impactPending_; }
    float GetRopeLength() const { return ropeLength_; }
    glm::vec3 GetHitOffset() const { return hitOffset_; }
    int GetHitMaterial() const { return hitMaterial_; }
    glm::vec3 GetReticlePoint() const { return reticlePoint_; }
    bool IsReticleOnTarget() const { return reticleOnTarget_; }
    glm::vec4 GetTint() const { return tint_; }
    GameObject* GetGrappledObject() const { return grappledObject_; }

    // Registered members: saved, loaded and edited under these names.
    float MaxRopeLength = 0.0f;

    // Script properties.
    glm::vec3 GrapplePoint{0.0f};
    float slack = 0.0f;
    bool enabled_ = true;

private:
    void AttachTo(GameObject* object, const glm::vec3& point);
    void Detach();
    void KeepNearestHit(const glm::vec3& from, const glm::vec3* points, int count, GameObject* candidate,
                        float& bestDistance, CastResult& best);
    void FollowRope();
    void DetachFromLostObject();
    // GrappleEnded {owner, object} to the owner's listener, then to the object's (a null object gets none).
    void SendGrappleEnded(GameObject* object);
    void RunImpact(float deltaTime);
    void SpawnImpact(const char* archetype, float depth) const;
    void PlanAim(DrawPlan& plan) const;
    void PlanFlyingHook(DrawPlan& plan);
    void PlanAttachedRope(DrawPlan& plan);

    ResourceHandle<Texture> ropeTexture_;
    ResourceHandle<Texture> hookTexture_;
    bool attached_ = false;
    GameObject* objectGrappledTo_ = nullptr;
    Lua::LifetimeRegistry::Stamp objectGrappledToStamp_;
    float ropeLength_ = 0.0f;
    glm::vec3 ropeStart_{0.0f};
    glm::vec3 ropeEnd_{0.0f};
    bool drawingRope_ = false;
    glm::vec3 hitLocation_{0.0f};
    glm::vec3 hitOffset_{0.0f};
    GameObject* grappledObject_ = nullptr;
    Lua::LifetimeRegistry::Stamp grappledObjectStamp_;
    bool impactPending_ = false;
    float hookTravelTime_ = 0.1f;
    float hookTimer_ = 0.0f;
    float hookAngle_ = 0.0f;
    float hookSize_ = 4.0f;
    glm::vec4 tint_{0.0f};
    int sagSegments_ = 1;
    int travelSegments_ = 10;
    int hitMaterial_ = 0;
    float time_ = 0.0f;
    glm::vec3 reticlePoint_{0.0f};
    bool reticleOnTarget_ = false;
    // The LogicUpdate and Draw of the space the owner stands in when it wakes.
    SpaceSubscription<Events::LogicUpdate, Events::Draw> subscription_;
};

} // namespace KestrinEngine
