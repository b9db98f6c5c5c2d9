// GrappleComponent: the hook cast (nearest box, the ghost and grapplable rule, centres, the origin, reach 0),
// attaching and releasing with their events and sounds, the rope constraint, the impact step with its
// effects, the lost object, the draw plan and the script interface. Headless, through PhysicsScene.
#include "Components/GrappleComponent.h"

#include "AudioEngine/SoundEmitter.h"
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/ArchetypeManager.h"
#include "Core/CameraView.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Game/GameBindings.h"
#include "Game/GameEvents.h"
#include "Graphics/ParticleSystem.h"
#include "Platform/Json/JsonValue.h"
#include "Platform/Lua/LuaBinding.h"
#include "Scripting/LuaComponent.h"
#include "Scripting/LuaEngine.h"
#include "Serialization/ArchetypeSerializer.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/GLTestContext.h"
#include "support/LuaTestState.h"
#include "support/PhysicsScene.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::FakeSerializationHost;
using KestrinTest::PhysicsScene;
using Body = PhysicsScene::Body;

namespace {

// Puts a player with a grapple into a headless physics scene and follows the hook from cast to
// release. TryGrapple casts, plays a sound and on a hit sends the start event; DrawRope then
// begins the flight, later logic updates land the hook and hold the player on the rope, and
// StopDrawRope sends the end event. Probes write the events into one shared log together with the
// sounds queued so far, so order can be checked across objects. Because no frame runs by itself,
// each test decides when the rope is updated. The last test loads the bundled effect archetypes
// instead.
std::string Text(const glm::vec3& v)
{
    std::ostringstream out;
    out << "(" << v.x << "," << v.y << "," << v.z << ")";
    return out.str();
}

// Null is written as "none", so a missed cast or an event whose object is gone can be compared as
// text.
std::string NameOf(const GameObject* object)
{
    return object ? object->GetName() : std::string("none");
}

// Logs the grapple events an object receives, with the sound requests its player had queued by then.
class GrappleProbe : public Component {
public:
    // The listeners sit on the watched object but call back into this probe. It must therefore
    // stay alive as long as that object can still receive events, which is why the fixture keeps
    // the probes itself.
    GrappleProbe(GameObject* object, SoundEmitter* emitter, std::vector<std::string>& log)
        : Component(object)
        , emitter_(emitter)
        , log_(log)
    {
        object->AddComponent<Events::EventListener<Events::GrappleStarted>>()->Connect<&GrappleProbe::OnStarted>(this);
        object->AddComponent<Events::EventListener<Events::GrappleEnded>>()->Connect<&GrappleProbe::OnEnded>(this);
    }
    void OnStarted(const Events::GrappleStarted* event)
    {
        // Sounds() is read while the event is being handled. A sound queued only after the event
        // would not show up in this entry.
        log_.push_back(owner_->GetName() + ": Started " + NameOf(event->Player) + " " + NameOf(event->Object) + " " +
                       Text(event->GrapplePoint) + " after " + Sounds());
    }
    void OnEnded(const Events::GrappleEnded* event)
    {
        log_.push_back(owner_->GetName() + ": Ended " + NameOf(event->Player) + " " + NameOf(event->Object));
    }

private:
    // The emitter's queue is not cleared here, so entries add up: after a second grapple in the
    // same test the fire sound is listed twice.
    std::string Sounds() const
    {
        std::string sounds;
        for (const SoundEmitter::SoundCommand& command : emitter_->Commands())
            sounds += "[" + command.eventName + "]";
        return sounds;
    }
    SoundEmitter* emitter_;
    std::vector<std::string>& log_;
};

// A camera for the mouse: a view 200 by 200 around the origin, in a window of the same size.
class FixedView : public Input::CameraView {
public:
    // Half the view: 100 units to each side of the centre make up the 200 by 200.
    glm::vec2 GetViewportSize() const override { return {100.0f, 100.0f}; }
    glm::vec3 GetViewPosition() const override { return {0.0f, 0.0f, 0.0f}; }
};

// The defaults describe a solid, plain box, which the hook may hit at its edge. Tests name the
// flags only where they differ.
struct Target {
    const char* name;
    glm::vec2 position;
    glm::vec2 size;
    bool ghost = false;
    bool grapplable = false;
    bool centers = false;
};

class GrappleTest : public testing::Test {
protected:
    // The scene is not woken here, so that a test can add its boxes first and wake everything
    // together.
    GrappleTest()
    {
        player = scene.AddBox("Idrazel", {0.0f, 0.0f}, {2.0f, 2.0f}, Body::Moving);
        grapple = player->AddComponent<GrappleComponent>();
        emitter = player->AddComponent<SoundEmitter>();
        grapple->MaxRopeLength = 100.0f;
        host.levelSpace = &scene.Space();
    }
    ~GrappleTest() override
    {
        // Tests point this global at a manager on their own stack and give the sink a local
        // vector. Clearing both here also covers a test that leaves early through a failed
        // assertion.
        gArchetypeManager = nullptr;
        SetMessageSink({});
    }

    GameObject* Add(const Target& target)
    {
        GameObject* object = scene.AddBox(target.name, target.position, target.size);
        BoxColliderComp* box = PhysicsScene::ColliderOf(object);
        box->Ghost = target.ghost;
        box->Grapplable = target.grapplable;
        box->GrappleCenters = target.centers;
        return object;
    }
    // Wakes the scene and logs the grapple events of the player and the given objects.
    void WakeAndWatch(std::initializer_list<GameObject*> watched)
    {
        // The player is watched in every case; the list only adds the objects it grapples.
        scene.Wake();
        probes.push_back(std::make_unique<GrappleProbe>(player, emitter, log));
        for (GameObject* object : watched)
            probes.push_back(std::make_unique<GrappleProbe>(object, emitter, log));
    }
    // Sends the update straight to the space with a step of the caller's choice. Input is null
    // unless a test is about aiming. Velocity is not turned into movement here, so a changed
    // position comes from the rope.
    void Logic(float deltaTime = PhysicsScene::FrameTime, Input::InputManager* input = nullptr)
    {
        Events::SendEvent(&scene.Space(), Events::LogicUpdate{deltaTime, 1.0, input, nullptr});
    }
    void Place(glm::vec3 position) { player->GetComponent<Transform>()->SetTranslation(position); }
    glm::vec3 Position() const { return player->GetComponent<Transform>()->translation_; }
    RigidBody* Body() const { return PhysicsScene::BodyOf(player); }
    std::vector<std::string> TakeLog()
    {
        // The swap leaves the log empty, so the next check sees only what happened since this
        // call.
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
    std::vector<std::string> Sounds() const
    {
        std::vector<std::string> names;
        for (const SoundEmitter::SoundCommand& command : emitter->Commands())
            names.push_back(command.eventName);
        return names;
    }
    // Grapples the ceiling straight above the player (bottom edge at y 49) and shows the rope.
    GameObject* GrappleCeiling(int material = 1)
    {
        GameObject* ceiling = Add({"Ceiling", {0.0f, 50.0f}, {20.0f, 2.0f}});
        PhysicsScene::ColliderOf(ceiling)->material_type = material;
        WakeAndWatch({ceiling});
        // The second point only gives the direction. The hook stops at the lower edge, 50 - 2 / 2
        // = 49, and not at y 100.
        EXPECT_EQ(grapple->TryGrapple(Position(), {0.0f, 100.0f, 0.0f}), ceiling);
        // TryGrapple alone attaches the rope; this call makes it visible and starts the hook's
        // flight.
        grapple->DrawRope(Position(), grapple->GrapplePoint);
        return ceiling;
    }
    void FinishFlight()
    {
        // The 49 units of GrappleCeiling take 0.1 s, so a step of 0.05 s gives a handful of
        // updates. The loop relies on updates bringing the hook to its end.
        while (grapple->IsImpactPending())
            Logic(0.05f);
    }

    // Declared first, so they outlive the scene whose listeners they joined.
    std::vector<std::unique_ptr<GrappleProbe>> probes;
    std::vector<std::string> log;
    FakeSerializationHost host;
    PhysicsScene scene;
    GameObject* player = nullptr;
    GrappleComponent* grapple = nullptr;
    SoundEmitter* emitter = nullptr;
};

} // namespace

TEST_F(GrappleTest, TheNearestHitWinsWhateverTheOrderOfTheSpace)
{
    struct Case {
        const char* name;
        std::vector<Target> targets;
        const char* expected;
        glm::vec3 point;
    };
    // A box at 30 with width 4 has its near edge at 30 - 2 = 28. On equal distance the first box
    // found is kept, so a later one must be strictly nearer to replace it. The box at 110 begins
    // at 108, past the reach of 100, and a miss leaves the point at zero.
    const Case cases[] = {
        {"near first", {{"Near", {30, 0}, {4, 4}}, {"Far", {60, 0}, {4, 4}}}, "Near", {28, 0, 0}},
        {"near last", {{"Far", {60, 0}, {4, 4}}, {"Near", {30, 0}, {4, 4}}}, "Near", {28, 0, 0}},
        {"equal keeps the earlier", {{"First", {30, 0}, {4, 4}}, {"Second", {30, 0}, {4, 4}}}, "First", {28, 0, 0}},
        {"out of reach", {{"Beyond", {110, 0}, {4, 4}}}, "none", {0, 0, 0}},
    };
    for (const Case& c : cases) {
        PhysicsScene local;
        GameObject* own = local.AddBox("Idrazel", {0, 0}, {2, 2}, Body::Moving);
        auto* hook = own->AddComponent<GrappleComponent>();
        hook->MaxRopeLength = 100.0f;
        for (const Target& target : c.targets)
            local.AddBox(target.name, target.position, target.size);
        // A cast needs no awake scene: it reads the boxes directly from the space.
        const GrappleComponent::CastResult hit = hook->CastHook({0, 0, 0}, {1, 0, 0});
        EXPECT_EQ(NameOf(hit.object), c.expected) << c.name;
        EXPECT_EQ(hit.point, c.point) << c.name;
    }
}

TEST_F(GrappleTest, OnlySolidPlainBoxesAndGrapplableGhostsAreTargets)
{
    struct Case {
        bool ghost;
        bool grapplable;
        bool hit;
    };
    // The hook takes a box exactly when both flags agree. A solid box marked as grapplable is
    // refused just like a ghost that is not marked.
    const Case cases[] = {{false, false, true}, {true, true, true}, {false, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        PhysicsScene local;
        GameObject* own = local.AddBox("Idrazel", {0, 0}, {2, 2}, Body::Moving);
        auto* hook = own->AddComponent<GrappleComponent>();
        hook->MaxRopeLength = 100.0f;
        BoxColliderComp* box = PhysicsScene::ColliderOf(local.AddBox("Box", {30, 0}, {4, 4}));
        box->Ghost = c.ghost;
        box->Grapplable = c.grapplable;
        EXPECT_EQ(hook->CastHook({0, 0, 0}, {1, 0, 0}).object != nullptr, c.hit)
            << "ghost " << c.ghost << " grapplable " << c.grapplable;
    }
}

TEST_F(GrappleTest, TheOwnBoxNestedBoxesAndDirectionlessCastsHitNothing)
{
    // The nested box would be hit at 28 if it were considered. As it hangs below a holder and not
    // directly in the space, the cast passes it by.
    GameObject* holder = scene.Space().AddChild(new GameObject("Holder"));
    GameObject* nested = holder->AddChild(new GameObject("Nested"));
    nested->GetComponent<Transform>()->SetTranslation({30, 0, 0});
    nested->GetComponent<Transform>()->SetScale({4, 4});
    nested->AddComponent<BoxColliderComp>()->collider_scale_ = glm::vec2(1.0f);
    // The cast starts inside the player's own box, whose edges it crosses.
    EXPECT_EQ(grapple->CastHook({0, 0, 0}, {1, 0, 0}).object, nullptr);
    Add({"Box", {30, 0}, {4, 4}});
    // No direction is left when the aim equals the start, or differs from it only in depth. The
    // box is already in place, so the empty result comes from the direction alone.
    EXPECT_EQ(grapple->CastHook({0, 0, 0}, {0, 0, 0}).object, nullptr);
    EXPECT_EQ(grapple->CastHook({0, 0, 5}, {0, 0, -5}).object, nullptr); // the same point once flattened
    // The counter-check: the same box is hit as soon as the aim has a direction.
    EXPECT_EQ(NameOf(grapple->CastHook({0, 0, 0}, {1, 0, 0}).object), "Box");
}

TEST_F(GrappleTest, AHitAtTheWorldOriginIsAHit)
{
    Place({-10, 0, 0});
    // The left edge is at 5 - 10 / 2 = 0. A missed cast also reports the zero point, so a hit must
    // be told from a miss by its object and not by its point.
    Add({"Block", {5, 0}, {10, 10}}); // its left edge runs through the origin
    const GrappleComponent::CastResult hit = grapple->CastHook(Position(), {10, 0, 0});
    EXPECT_EQ(NameOf(hit.object), "Block");
    EXPECT_EQ(hit.point, glm::vec3(0, 0, 0));
    EXPECT_EQ(grapple->GetHitLocation(), glm::vec3(0, 0, 0));
    // The offset is the hit minus the object's centre: 0 - 5 = -5.
    EXPECT_EQ(grapple->GetHitOffset(), glm::vec3(-5, 0, 0));
}

TEST_F(GrappleTest, ABoxThatGrapplesItsCentreIsFollowedByTheRope)
{
    GameObject* anchor = Add({"Anchor", {30, 10}, {4, 4}, false, false, true});
    WakeAndWatch({anchor});
    EXPECT_EQ(grapple->TryGrapple({0, 0, 0}, {30, 10, 0}), anchor);
    // The cast hits the box at its edge, but the centre is taken instead, with a depth of 1. The
    // next update computes the point anew from the object's place and the offset of zero, which is
    // why the depth is 0 below.
    EXPECT_EQ(grapple->GrapplePoint, glm::vec3(30, 10, 1));
    EXPECT_EQ(grapple->GetHitOffset(), glm::vec3(0, 0, 0));
    anchor->GetComponent<Transform>()->SetTranslation({40, 20, 0});
    Logic();
    EXPECT_EQ(grapple->GrapplePoint, glm::vec3(40, 20, 0));
}

TEST_F(GrappleTest, AnEdgeHitIsFollowedAtItsOffset)
{
    GameObject* ceiling = GrappleCeiling();
    EXPECT_EQ(grapple->GrapplePoint, glm::vec3(0, 49, 0));
    // The hit at 49 minus the centre at 50. Once the ceiling stands at (10, 60), the same offset
    // puts the point at (10, 59).
    EXPECT_EQ(grapple->GetHitOffset(), glm::vec3(0, -1, 0));
    ceiling->GetComponent<Transform>()->SetTranslation({10, 60, 0});
    Logic();
    EXPECT_EQ(grapple->GrapplePoint, glm::vec3(10, 59, 0));
}

TEST_F(GrappleTest, FireSoundsBeforeTheStartEventReachesThePlayerThenTheObject)
{
    GameObject* ceiling = GrappleCeiling(2);
    // Two entries for one grapple: the event goes to the player first and then to the object, and
    // the fire sound was already queued for both.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "Idrazel: Started Idrazel Ceiling (0,49,0) after [Grapple_Fire]",
                             "Ceiling: Started Idrazel Ceiling (0,49,0) after [Grapple_Fire]",
                         }));
    EXPECT_TRUE(grapple->IsAttached());
    EXPECT_EQ(grapple->GetObjectGrappledTo(), ceiling);
    EXPECT_EQ(grapple->GetGrappledObject(), ceiling);
    // Taken from the collider that was hit; the impact step later chooses its effects by this
    // number.
    EXPECT_EQ(grapple->GetHitMaterial(), 2);
    EXPECT_FLOAT_EQ(grapple->GetRopeLength(), 49.0f);
}

TEST_F(GrappleTest, AMissSoundsAndSendsNothing)
{
    WakeAndWatch({});
    EXPECT_EQ(grapple->TryGrapple({0, 0, 0}, {0, 100, 0}), nullptr);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Grapple_Miss"}));
    // The player's probe is listening, so an event sent on a miss would be logged here.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(grapple->IsAttached());
}

TEST_F(GrappleTest, TheRopeLengthIsMeasuredInThreeDimensions)
{
    Place({0, 0, 5});
    Add({"Ceiling", {0, 50}, {20, 2}});
    scene.Wake();
    ASSERT_NE(grapple->TryGrapple(Position(), {0, 100, 0}), nullptr);
    // The hit point is at depth 0 and the player at 5. The cast itself is flat, but the length
    // counts this difference: 49 up and 5 in depth.
    EXPECT_FLOAT_EQ(grapple->GetRopeLength(), std::sqrt(49.0f * 49.0f + 25.0f));
}

TEST_F(GrappleTest, GrapplingAgainReplacesTheObjectWithoutAnEndEvent)
{
    GrappleCeiling();
    GameObject* wall = Add({"Wall", {50, 0}, {4, 20}});
    // The wall came after WakeAndWatch and needs a probe of its own. The ceiling's probe stays
    // active, so an end event sent to the old object would appear in the log.
    probes.push_back(std::make_unique<GrappleProbe>(wall, emitter, log));
    TakeLog();
    grapple->enabled_ = false; // casting does not look at the aim flag
    EXPECT_EQ(grapple->TryGrapple({0, 0, 0}, {1, 0, 0}), wall);
    // The near edge of the wall is at 50 - 4 / 2 = 48. The first fire sound belongs to the
    // ceiling.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{
                             "Idrazel: Started Idrazel Wall (48,0,0) after [Grapple_Fire][Grapple_Fire]",
                             "Wall: Started Idrazel Wall (48,0,0) after [Grapple_Fire][Grapple_Fire]",
                         }));
    EXPECT_EQ(grapple->GetGrappledObject(), wall);
    EXPECT_EQ(grapple->GetObjectGrappledTo(), wall);
    EXPECT_FLOAT_EQ(grapple->GetRopeLength(), 48.0f);
    grapple->StopDrawRope();
    // Only the current object is told of the release; the ceiling was given up silently.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Idrazel: Ended Idrazel Wall", "Wall: Ended Idrazel Wall"}));
}

TEST_F(GrappleTest, StopDrawRopeEndsOnlyAGrappleThatWasMade)
{
    GameObject* ceiling = Add({"Ceiling", {0.0f, 50.0f}, {20.0f, 2.0f}});
    WakeAndWatch({ceiling});
    // A script may release without having grappled. With no object attached, no event goes out.
    grapple->StopDrawRope();
    EXPECT_TRUE(TakeLog().empty());

    ASSERT_EQ(grapple->TryGrapple({0, 0, 0}, {0, 1, 0}), ceiling);
    grapple->DrawRope(Position(), grapple->GrapplePoint);
    TakeLog();
    EXPECT_TRUE(grapple->IsDrawingRope());
    grapple->StopDrawRope();
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"Idrazel: Ended Idrazel Ceiling", "Ceiling: Ended Idrazel Ceiling"}));
    EXPECT_FALSE(grapple->IsAttached());
    EXPECT_FALSE(grapple->IsDrawingRope());
    EXPECT_EQ(grapple->GetObjectGrappledTo(), nullptr);
    // The first release cleared the object, so repeating it has no effect.
    grapple->StopDrawRope();
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(GrappleTest, TheRopeHoldsThePlayerLikeAPendulum)
{
    // A rope of length 49 from (0, 49); the player's position and velocity before one logic update.
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec3 expectedPosition;
        glm::vec3 expectedVelocity;
        float expectedRope;
    };
    // The thresholds compare distance with rope length. At y 0.3 the distance is 48.7, and 48.7 /
    // 49 is about 0.994, beyond 0.99. At y -1 it is 50, so the player goes back to 49. At y -10 it
    // is 59: the player is still set back to 49, but the rope then grows by a tenth. For (30, 9)
    // the vector from the point is (30, -40), length 50, and scaling by 49 / 50 gives (29.4,
    // -39.2), so y is 9.8.
    const Case cases[] = {
        {"a slack rope leaves the motion alone", {0, 10, 3}, {3, -4, 7}, {0, 10, 3}, {3, -4, 0}, 49.0f},
        {"outward beyond 0.99 keeps only the swing, at the old speed",
         {0, 0.3f, 0},
         {3, -4, 0},
         {0, 0.3f, 0},
         {5, 0, 0},
         49.0f},
        {"inward beyond 0.99 is left alone", {0, 0.3f, 0}, {3, 4, 0}, {0, 0.3f, 0}, {3, 4, 0}, 49.0f},
        {"a little too far is pulled back, depth kept", {0, -1, 2}, {0, 0, 0}, {0, 0, 2}, {0, 0, 0}, 49.0f},
        {"far too far is pulled back and the rope grows", {0, -10, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, 49.0f * 1.1f},
        {"pulled back along the rope", {30, 9, 0}, {0, 0, 0}, {29.4f, 9.8f, 0}, {0, 0, 0}, 49.0f},
    };
    GameObject* ceiling = GrappleCeiling();
    // The hook lands before the cases begin, so no impact step falls into one of them.
    FinishFlight();
    for (const Case& c : cases) {
        Place({0, 0, 0});
        const Events::GrappleStarted restart{player, ceiling, {0, 49, 0}};
        // Measures the rope anew from the origin, giving 49 again, because an earlier case may
        // have lengthened it. The case's own position is set only afterwards, or it would become
        // the rope length.
        grapple->OnGrappleStarted(&restart);
        Place(c.position);
        Body()->SetVelocity(c.velocity);
        Logic();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(Position()[axis], c.expectedPosition[axis], 1e-4f) << c.name << " axis " << axis;
            EXPECT_NEAR(Body()->velocity_[axis], c.expectedVelocity[axis], 1e-4f) << c.name << " axis " << axis;
        }
        EXPECT_FLOAT_EQ(grapple->GetRopeLength(), c.expectedRope) << c.name;
        // Slack is one minus the squared share of the rope in use, taken before the player is
        // pulled back and before the rope grows. It is therefore negative when the player was too
        // far out: y -10 gives 1 - 59 * 59 / (49 * 49), about -0.45.
        const glm::vec2 d = glm::vec2(c.position) - glm::vec2(0, 49);
        EXPECT_FLOAT_EQ(grapple->slack, 1.0f - glm::dot(d, d) / (49.0f * 49.0f)) << c.name;
    }
}

TEST_F(GrappleTest, ARopeOfNoLengthHoldsThePlayerOnThePointWithoutLosingTheSlack)
{
    // No reach: the cast is the player's position, on the bottom edge of the block above it (at the origin).
    grapple->MaxRopeLength = 0.0f;
    // The lower edge is at 1 - 1 = 0, right at the player's position, so a cast without reach
    // still finds it.
    GameObject* block = Add({"Block", {0, 1}, {2, 2}});
    WakeAndWatch({block});
    EXPECT_EQ(grapple->TryGrapple({0, 0, 0}, {0, 1, 0}), block);
    EXPECT_EQ(grapple->GrapplePoint, glm::vec3(0, 0, 0));
    EXPECT_EQ(grapple->GetRopeLength(), 0.0f);
    Logic();
    // The slack formula divides by the squared rope length, here zero. The expected value is plain
    // 0 and not the result of that division.
    EXPECT_EQ(grapple->slack, 0.0f);
    Place({3, 0, 0});
    Logic();
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
    EXPECT_EQ(grapple->slack, 0.0f);
    // Three units away is too far for this rope, but growth by a share of zero leaves it at zero.
    EXPECT_EQ(grapple->GetRopeLength(), 0.0f);
}

TEST_F(GrappleTest, TheHookArrivesWithItsSoundAndImpactEffects)
{
    struct Case {
        int material;
        std::vector<std::pair<std::string, float>> effects;
    };
    // Only material 2 gives the stone effect with its spark; 1 and 0 share the dirt effect. The
    // number beside each name is the depth, which sets the spark half a unit apart from the stone
    // effect.
    const Case cases[] = {
        {2, {{"GrappleImpact_Stone", 50.0f}, {"GrappleImpact_Stone_Spark", 49.5f}}},
        {1, {{"GrappleImpact_Dirt", 50.0f}}},
        {0, {{"GrappleImpact_Dirt", 50.0f}}},
    };
    for (const Case& c : cases) {
        PhysicsScene local;
        FakeSerializationHost localHost;
        localHost.levelSpace = &local.Space();
        ArchetypeManager archetypes(&localHost);
        for (const char* name : {"GrappleImpact_Stone", "GrappleImpact_Stone_Spark", "GrappleImpact_Dirt"}) {
            auto* prototype = new GameObject(name);
            prototype->SetSerialize(false);
            archetypes.Table()[name] = prototype;
        }
        // The impact step finds the archetypes through this global. It is cleared at the end of
        // the pass, before the local manager is gone.
        gArchetypeManager = &archetypes;
        GameObject* own = local.AddBox("Idrazel", {0, 0}, {2, 2}, Body::Moving);
        auto* hook = own->AddComponent<GrappleComponent>();
        auto* sound = own->AddComponent<SoundEmitter>();
        hook->MaxRopeLength = 100.0f;
        // The centre is at x 5 on purpose. The effects are expected at x 0, so they must follow
        // the hit point and not the ceiling's own place.
        PhysicsScene::ColliderOf(local.AddBox("Ceiling", {5, 50}, {20, 2}))->material_type = c.material;
        local.Wake();
        ASSERT_NE(hook->TryGrapple({0, 0, 0}, {0, 1, 0}), nullptr);
        hook->DrawRope({0, 0, 0}, hook->GrapplePoint);
        // New children are appended, so the effects are looked up from this index on.
        const std::size_t before = local.Space().GetChildren().size();
        // Two frames of flight (0.1 s), then the arrival.
        for (int frame = 0; frame < 2; ++frame) {
            Events::SendEvent(&local.Space(), Events::LogicUpdate{0.05, 1.0, nullptr, nullptr});
            EXPECT_TRUE(hook->IsImpactPending()) << c.material;
        }
        // Still only the fire sound; the strike sound waits for the landing.
        EXPECT_EQ(sound->Commands().size(), 1u);
        Events::SendEvent(&local.Space(), Events::LogicUpdate{0.05, 1.0, nullptr, nullptr});
        EXPECT_FALSE(hook->IsImpactPending());
        // The surface goes to the emitter as a variable, so that the strike can sound different
        // for each material.
        ASSERT_EQ(sound->VariableSets().size(), 1u);
        EXPECT_EQ(sound->VariableSets()[0].name, "Strike Surface");
        EXPECT_EQ(sound->VariableSets()[0].value, static_cast<float>(c.material));
        EXPECT_EQ(sound->Commands().back().eventName, "Grapple");
        const std::vector<GameObject*>& children = local.Space().GetChildren();
        ASSERT_EQ(children.size(), before + c.effects.size()) << c.material;
        for (std::size_t i = 0; i < c.effects.size(); ++i) {
            const GameObject* effect = children[before + i];
            EXPECT_EQ(effect->GetName(), c.effects[i].first);
            EXPECT_EQ(effect->GetComponent<Transform>()->translation_, glm::vec3(0, 49, c.effects[i].second));
        }
        // Once only.
        Events::SendEvent(&local.Space(), Events::LogicUpdate{0.05, 1.0, nullptr, nullptr});
        EXPECT_EQ(local.Space().GetChildren().size(), before + c.effects.size());
        gArchetypeManager = nullptr;
    }
}

TEST_F(GrappleTest, AMissingImpactArchetypeLeavesPlayGoingOn)
{
    std::vector<std::string> messages;
    SetMessageSink([&](const std::string& text, int) { messages.push_back(text); });
    ArchetypeManager archetypes(&host);
    gArchetypeManager = &archetypes;
    GrappleCeiling();
    const std::size_t before = scene.Space().GetChildren().size();
    FinishFlight();
    EXPECT_EQ(scene.Space().GetChildren().size(), before);
    // GrappleCeiling uses material 1, hence the dirt effect. The failed lookup is reported once,
    // no object appears and the rope holds.
    EXPECT_EQ(messages, (std::vector<std::string>{"Archetype \"GrappleImpact_Dirt\" does not exist."}));
    EXPECT_TRUE(grapple->IsAttached());
}

TEST_F(GrappleTest, AGrappledObjectDeletedWhileAttachedDetachesTheRope)
{
    GameObject* ceiling = GrappleCeiling();
    FinishFlight();
    TakeLog();
    ceiling->Delete();
    // Frees the ceiling without a word to the grapple, which has to notice the loss in the
    // following update.
    scene.Space().DestroyMarked();
    Logic();
    EXPECT_FALSE(grapple->IsAttached());
    EXPECT_FALSE(grapple->IsDrawingRope());
    EXPECT_EQ(grapple->GetObjectGrappledTo(), nullptr);
    EXPECT_EQ(grapple->GetGrappledObject(), nullptr);
    // Only the player hears of the end, and the event carries no object, since the ceiling can no
    // longer be named or addressed.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Idrazel: Ended Idrazel none"}));
    grapple->StopDrawRope();
    Logic();
    EXPECT_TRUE(TakeLog().empty());
}

TEST(GrappleRopeDetail, HalfTheLengthRoundedUpAtMost31)
{
    // 61 gives 30.5, rounded up to 31. 63 gives 31.5, rounded up to 32 and then cut to 31, as is
    // the 35 from 70.
    const std::pair<float, int> cases[] = {{70, 31}, {10, 5}, {0, 0}, {1, 1}, {60, 30}, {61, 31}, {62, 31}, {63, 31}};
    for (const auto& [length, detail] : cases)
        EXPECT_EQ(GrappleComponent::RopeDetail(length), detail) << length;
}

TEST_F(GrappleTest, AimingPreviewsTheTargetAndDrawsTheReticleOnlyFarEnoughAway)
{
    Add({"Ceiling", {0, 50}, {20, 2}});
    scene.Wake();
    FixedView view;
    Input::InputManager input(false, false, nullptr, false);
    input.SetWindowSize(200, 200);
    struct Case {
        const char* name;
        glm::vec2 mousePixel;
        bool onTarget;
        std::size_t quads;
    };
    const Case cases[] = {
        {"towards the ceiling", {100, 0}, true, 2},
        {"away from it", {100, 200}, false, 1},
    };
    for (const Case& c : cases) {
        // The window's top centre lies above the player and so points at the ceiling, while the
        // bottom centre points at empty space.
        input.OnMouseMoved(c.mousePixel.x, c.mousePixel.y, &view, &view);
        // The preview is worked out in the update, and only with an input manager, so the mouse
        // has to be moved first.
        Logic(PhysicsScene::FrameTime, &input);
        const glm::vec3 mouse = Input::InputManager::WindowToWorld(c.mousePixel, {200, 200}, view);
        EXPECT_EQ(grapple->IsReticleOnTarget(), c.onTarget) << c.name;
        // Without a target the reticle point falls back to the mouse's place in the world.
        EXPECT_EQ(grapple->GetReticlePoint(), c.onTarget ? glm::vec3(0, 49, 0) : mouse) << c.name;
        // The arrow is planned in both cases. The second quad is the reticle, shown here because
        // the target is 49 units away.
        const GrappleComponent::DrawPlan plan = grapple->PlanDraw();
        ASSERT_EQ(plan.quads.size(), c.quads) << c.name;
        EXPECT_EQ(plan.quads[0].kind, GrappleComponent::Quad::Kind::Arrow);
        EXPECT_TRUE(plan.rope.empty());
    }
    // A target within 45 units hides the reticle; without the aim flag nothing is drawn.
    Place({0, 10, 0});
    input.OnMouseMoved(100, 0, &view, &view);
    Logic(PhysicsScene::FrameTime, &input);
    EXPECT_TRUE(grapple->IsReticleOnTarget());
    EXPECT_EQ(grapple->PlanDraw().quads.size(), 1u);
    grapple->enabled_ = false;
    EXPECT_TRUE(grapple->PlanDraw().quads.empty());
}

TEST_F(GrappleTest, TheFlyingRopeWavesAndTurnsWhiteTheLandedRopeSags)
{
    GrappleCeiling();
    // Planning has a side effect on the tint: the hook quad is built before the rope turns it
    // white. The first plan therefore differs from the later ones.
    GrappleComponent::DrawPlan flying = grapple->PlanDraw();
    ASSERT_EQ(flying.quads.size(), 1u);
    EXPECT_EQ(flying.quads[0].kind, GrappleComponent::Quad::Kind::Hook);
    EXPECT_EQ(flying.quads[0].tint, glm::vec4(0.0f)); // the hook shows the untouched tint once
    // The last matrix column is the translation. The hook lies at depth 61, one in front of the
    // rope at 60.
    EXPECT_EQ(flying.quads[0].model[3], glm::vec4(0, 0, 61, 1)); // at the start of its flight
    EXPECT_EQ(flying.ropeTint, glm::vec4(1.0f));
    // Half of the length 49 is 24.5, rounded up.
    EXPECT_EQ(flying.ropeDetail, 25);
    Logic(0.05f);
    flying = grapple->PlanDraw();
    EXPECT_EQ(flying.quads[0].tint, glm::vec4(1.0f));
    EXPECT_NEAR(flying.quads[0].model[3].y, 24.5f, 1e-4f); // half way after half the flight
    // The part already flown, 24.5 units, is split into ten curves of 2.45 each. Their bends
    // alternate between the two sides.
    ASSERT_EQ(flying.rope.size(), 10u);
    for (std::size_t i = 0; i < flying.rope.size(); ++i) {
        const GrappleComponent::RopeCurve& curve = flying.rope[i];
        EXPECT_NEAR(curve.start.y, 2.45f * static_cast<float>(i), 1e-4f) << i;
        EXPECT_NEAR(curve.end.y, 2.45f * static_cast<float>(i + 1), 1e-4f) << i;
        // Flying upwards, the first wave bends to the left.
        EXPECT_FLOAT_EQ(curve.control.x, i % 2 == 0 ? -0.5f : 0.5f) << i;
        EXPECT_EQ(curve.start.z, 60.0f);
        EXPECT_EQ(curve.control.z, 60.0f);
    }

    FinishFlight();
    // Moved before the update, because the slack is computed there from the player's place.
    // DrawRope follows to hand over the new start of the rope; it does not send the landed hook
    // flying again.
    Place({0, 9, 0});
    Logic();
    grapple->DrawRope(Position(), grapple->GrapplePoint);
    const GrappleComponent::DrawPlan landed = grapple->PlanDraw();
    ASSERT_EQ(landed.rope.size(), 1u);
    ASSERT_EQ(landed.quads.size(), 1u);
    EXPECT_EQ(landed.quads[0].model[3], glm::vec4(0, 49, 61, 1));
    const float slack = 1.0f - 40.0f * 40.0f / (49.0f * 49.0f);
    EXPECT_FLOAT_EQ(grapple->slack, slack);
    const GrappleComponent::RopeCurve& rope = landed.rope[0];
    EXPECT_EQ(rope.start, glm::vec3(0, 9, 60));
    EXPECT_EQ(rope.end, glm::vec3(0, 49, 60));
    EXPECT_NEAR(rope.control.x, -slack, 1e-4f);
    // The middle of the rope is at (9 + 49) / 2 = 29. With a slack of about 0.334 the control
    // point drops by 0.334 * 49, about 16.3, to roughly 12.7.
    EXPECT_NEAR(rope.control.y, 29.0f - slack * 49.0f, 1e-3f); // hangs down by slack times the rope length
}

TEST_F(GrappleTest, ScriptsCastReadAndReleaseThroughTheLuaClass)
{
    Add({"Ceiling", {0, 50}, {20, 2}});
    scene.Wake();
    KestrinTest::LuaTestState lua;
    lua_State* L = lua.State();
    lua.BindComponentClasses<GrappleComponent>();
    // The objects the hook returns, as a class of their own (its members are not needed here).
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<GameObject>("GameObject")
        .EndClass()
        .EndNamespace();
    lua.SetGlobal("hook", grapple);
    // Run returns the error text, so an empty string means that each assert inside the script
    // held. The second cast points down into empty space and gives nil.
    EXPECT_EQ(lua.Run("local V = KestrinEngine.Vector3\n"
                      "assert(hook:TryGrapple(V(0, 0, 0), V(0, 100, 0)) ~= nil)\n"
                      "local hit = hook:GetHitLocation()\n"
                      "assert(hit.X == 0 and hit.Y == 49)\n"
                      "assert(hook.GrapplePoint.Y == 49 and hook:GetObjectGrappledTo() ~= nil)\n"
                      "hook:DrawRope(V(0, 0, 0), hook.GrapplePoint)\n"
                      "hook:SetTint(1, 0.5, 0.25, 1)\n"
                      "hook.enabled_ = false; hook.slack = 0.5; hook.GrapplePoint = V(1, 2, 3)\n"
                      "assert(hook:TryGrapple(V(0, 0, 0), V(0, -100, 0)) == nil)\n"
                      "hook:StopDrawRope(); hook:SetObjectGrappledTo(nil)"),
              "");
    EXPECT_EQ(grapple->GetTint(), glm::vec4(1, 0.5f, 0.25f, 1));
    EXPECT_FALSE(grapple->enabled_);
    EXPECT_EQ(grapple->slack, 0.5f);
    // The value set by the script survives both the missed cast and the release. No update runs
    // here that would move the point again.
    EXPECT_EQ(grapple->GrapplePoint, glm::vec3(1, 2, 3));
    EXPECT_FALSE(grapple->IsAttached());
    EXPECT_EQ(grapple->GetObjectGrappledTo(), nullptr);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"Grapple_Fire", "Grapple_Miss"}));
    // A nil start point must come back as a script error, not be taken for a vector.
    EXPECT_NE(lua.Run("hook:TryGrapple(nil, KestrinEngine.Vector3(0, 1, 0))"), "");
}

TEST(GrappleBundledContent, TexturesSoundsAndImpactArchetypesAreInTheProject)
{
    const std::filesystem::path resources = std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources";
    for (const char* texture :
         {"TT_Rope.png", "DP_Hook_01.png", "UI_Elements/UI_Arrow01.png", "UI_Elements/UI_Reticle_05.png"})
        EXPECT_TRUE(std::filesystem::is_regular_file(resources / "Textures" / texture)) << texture;

    // These names appear in the code only as text, so a renamed entry would go unnoticed until the
    // sound is played.
    Platform::JsonValue events;
    events.LoadFromFile(resources / "Config/Sound Events.json");
    for (const char* event : {"Grapple_Fire", "Grapple_Miss", "Grapple"})
        EXPECT_TRUE(events[event].IsObject()) << event;
    Platform::JsonValue globals;
    globals.LoadFromFile(resources / "Config/Global Vars.json");
    EXPECT_TRUE(globals["Strike Surface"].IsNumber());

    // Each archetype file reads into a prototype with its effect and its self-destruct script, and is written
    // as the archetype writer writes. The scripts load with the bundled core scripts running, as in the game.
    KestrinTest::ScopedWorkingDirectory inSource(KESTRIN_SOURCE_DIR);
    std::string error;
    ASSERT_TRUE(KestrinTest::GLTestContext::EnsureContext(&error)) << error;
    LuaEngine lua{nullptr};
    ScopedMessageSink streams;
    BindGameToLua(lua);
    lua.LoadCoreScripts();
    // Throws away what the start-up printed. Each archetype is later required to load without any
    // output.
    streams.TakeOutput();
    // Loading script components goes through this global and the resource manager below, so both
    // are set before the first archetype is read.
    luaState = lua.GetState();
    ResourceManager scriptResources{2};
    gResourceManager = &scriptResources;
    FakeSerializationHost host;
    ArchetypeSerializer archetypes(&host, SerializerNames::Archetypes);
    for (const char* name : {"GrappleImpact_Stone", "GrappleImpact_Stone_Spark", "GrappleImpact_Dirt"}) {
        streams.TakeOutput();
        archetypes.Load(SerializerNames::DefaultProject, name, nullptr);
        EXPECT_EQ(streams.TakeOutput(), "") << name;
        // A load reports its result through the host: the prototype must be filed there under its
        // own name.
        ASSERT_EQ(host.archetypes.count(name), 1u) << name;
        const GameObject* prototype = host.archetypes.at(name);
        EXPECT_NE(prototype->GetComponent<ParticleSystem>(), nullptr) << name;
        const LuaComponent* scripts = prototype->GetComponent<LuaComponent>();
        ASSERT_NE(scripts, nullptr) << name;
        EXPECT_FALSE(scripts->GetScript("SelfDestruct").IsNil()) << name;
        std::ifstream file(resources / "Config" / (std::string("Archetype - ") + name + ".arch"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // The prototype is written back and compared with the whole file. A hand-edited file in
        // another layout or order fails even if it loads.
        EXPECT_EQ(archetypes.WriteArchetype(*prototype), text) << name;
    }
    // The prototypes belong to this test. They are deleted while the Lua state and the resources
    // they may refer to still exist.
    for (auto& [name, prototype] : host.archetypes)
        delete prototype;
    scriptResources.UnloadAll();
    // Both globals point at locals of this test, so they are cleared before those go out of scope.
    gResourceManager = nullptr;
    luaState = nullptr;
}
