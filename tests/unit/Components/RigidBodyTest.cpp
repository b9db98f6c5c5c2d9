// RigidBody: gravity and its speed cap, landing and resting, walking off, walls, the shared push-out of two
// moving bodies, NaN velocities, ghosts and missing colliders. Headless, through PhysicsScene.
#include "Components/RigidBody.h"

#include "Components/BoxColliderComp.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "support/PhysicsScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;
using Body = PhysicsScene::Body;

// Steps small scenes frame by frame and checks what bodies do with gravity, velocity and contacts.
// In an update gravity changes the velocity and the velocity then moves the object; contact events
// let a body record a normal and a push-out, stop its motion and switch gravity. A scene is filled
// first, then woken, then stepped, because nothing moves before the wake. Some response cases skip
// the passes and call the body or send the events by hand.
TEST(RigidBodyMotion, NothingMovesBeforeTheObjectIsWoken)
{
    PhysicsScene scene;
    GameObject* falling = scene.AddBox("Falling", {0, 10}, {1, 1}, Body::Moving);
    scene.Steps(10);
    EXPECT_EQ(PhysicsScene::PositionOf(falling), glm::vec2(0, 10));
    scene.Wake();
    scene.Step();
    EXPECT_LT(PhysicsScene::PositionOf(falling).y, 10.0f);
}

TEST(RigidBodyMotion, FallSpeedGrowsByFivePerFrameUpToTheCap)
{
    PhysicsScene scene;
    GameObject* falling = scene.AddBox("Falling", {0, 0}, {1, 1}, Body::Moving);
    scene.Wake();
    RigidBody* body = PhysicsScene::BodyOf(falling);
    float previous = 0.0f;
    // Eighty frames of 5 bring the speed to -400, so this loop holds only while the cap lies
    // beyond what they reach.
    for (int frame = 1; frame <= 80; ++frame) {
        // Read before the step, so the difference is this frame's move alone: in the first frame
        // -5 / 60, about -0.083.
        const float y = PhysicsScene::PositionOf(falling).y;
        scene.Step();
        EXPECT_NEAR(body->velocity_.y, previous - 5.0f, 1e-3f) << frame;
        // The new velocity moves the body in the same update.
        EXPECT_NEAR(PhysicsScene::PositionOf(falling).y, y + body->velocity_.y * PhysicsScene::FrameTime, 1e-3f);
        previous = body->velocity_.y;
    }
    scene.Steps(20);
    const float capped = body->velocity_.y;
    // The final speed may pass the limit, but by less than one gravity step of 5. After that it
    // must stay exactly constant.
    EXPECT_LE(capped, -RigidBody::fallSpeedLimit);
    EXPECT_GT(capped, -RigidBody::fallSpeedLimit - 5.0f);
    scene.Steps(50);
    EXPECT_EQ(body->velocity_.y, capped);
}

TEST(RigidBodyMotion, AStaticBodyNeverMovesWhateverItsVelocity)
{
    PhysicsScene scene;
    GameObject* statue = scene.AddBox("Statue", {1, 2}, {1, 1}, Body::Static);
    scene.Wake();
    PhysicsScene::BodyOf(statue)->SetVelocity(glm::vec3(10, -10, 3));
    scene.Steps(10);
    EXPECT_EQ(PhysicsScene::PositionOf(statue), glm::vec2(1, 2));
    // The velocity is ignored, not cleared: a static body keeps whatever it was given.
    EXPECT_EQ(PhysicsScene::BodyOf(statue)->velocity_, glm::vec3(10, -10, 3));
}

TEST(RigidBodyMotion, NaNVelocityIsClearedBeforeThePositionMoves)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        bool gravity;
        glm::vec3 velocityAfter;
        glm::vec2 positionAfter;
    };
    // The whole vector is cleared, including the valid z of 7. Gravity then acts on the zero: 0 -
    // 5 = -5, which moves y from 4 to 4 - 5 / 60, about 3.917, in the same step. A NaN that
    // reached the position would stay there, since adding to NaN gives NaN.
    const Case cases[] = {
        {false, {0, 0, 0}, {3, 4}},
        {true, {0, -5, 0}, {3, 4 - 5.0f / 60.0f}},
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        GameObject* object = scene.AddBox("Broken", {3, 4}, {1, 1}, Body::Moving);
        scene.Wake();
        RigidBody* body = PhysicsScene::BodyOf(object);
        body->hasGravity_ = c.gravity;
        body->SetVelocity(glm::vec3(nan, nan, 7));
        scene.Step();
        EXPECT_NEAR(body->velocity_.x, c.velocityAfter.x, 1e-4f);
        EXPECT_NEAR(body->velocity_.y, c.velocityAfter.y, 1e-4f);
        EXPECT_EQ(body->velocity_.z, 0.0f);
        EXPECT_NEAR(PhysicsScene::PositionOf(object).x, c.positionAfter.x, 1e-4f);
        EXPECT_NEAR(PhysicsScene::PositionOf(object).y, c.positionAfter.y, 1e-4f);
    }
}

// A 1 x 1 body dropped onto a static 10 x 1 platform; both objects run passes.
class RigidBodyOnPlatform : public testing::Test {
protected:
    void SetUp() override
    {
        // The platform's top is at 0.5 and the faller's half height is 0.5, so it rests at y = 1
        // after falling 2. Six frames cover 5 * 21 / 60 = 1.75 and seven cover 2.33, so contact
        // comes in the seventh.
        platform = scene.AddBox("Platform", {0, 0}, {10, 1}, Body::Static);
        faller = scene.AddBox("Faller", {0, 3}, {1, 1}, Body::Moving);
        scene.Wake();
        body = PhysicsScene::BodyOf(faller);
    }

    // The limit keeps the loop finite if the body never lands; callers assert the result before
    // relying on a resting body.
    bool FallUntilGrounded(int frameLimit = 600)
    {
        for (int frame = 0; frame < frameLimit && !body->isOnGround_; ++frame)
            scene.Step();
        return body->isOnGround_;
    }

    PhysicsScene scene;
    GameObject* platform = nullptr;
    GameObject* faller = nullptr;
    RigidBody* body = nullptr;
};

TEST_F(RigidBodyOnPlatform, LandsWithItsBottomOnThePlatformTopAndStays)
{
    ASSERT_TRUE(FallUntilGrounded());
    for (int frame = 0; frame < 120; ++frame) {
        scene.Step();
        ASSERT_NEAR(PhysicsScene::PositionOf(faller).y, 1.0f, 1e-4f) << frame;
        ASSERT_EQ(body->velocity_.y, 0.0f);
        // Gravity must stay off while resting, or each frame would add another -5 to the velocity.
        ASSERT_FALSE(body->hasGravity_);
        ASSERT_TRUE(body->isOnGround_);
    }
    EXPECT_EQ(PhysicsScene::PositionOf(faller).x, 0.0f);
    EXPECT_EQ(body->normal_.y, 1.0f);
}

TEST_F(RigidBodyOnPlatform, WalkingOffTheEdgeSwitchesGravityBackOn)
{
    ASSERT_TRUE(FallUntilGrounded());
    scene.Step();
    // At 0.05 per frame the walk to 5.5 takes about 110 frames, so the contact has to hold through
    // many updates. At 5.5 the faller's left side is level with the platform's edge.
    body->SetVelocityX(3.0f);
    // The platform's edge is at 5; the contact lasts while the boxes are within the slack of each other.
    while (PhysicsScene::PositionOf(faller).x < 5.5f) {
        scene.Step();
        ASSERT_TRUE(body->isOnGround_) << PhysicsScene::PositionOf(faller).x;
        ASSERT_NEAR(PhysicsScene::PositionOf(faller).y, 1.0f, 1e-4f);
    }
    // Leaves a few frames for the contact to end, which is what turns gravity on and clears the
    // ground flag.
    scene.Steps(5);
    EXPECT_TRUE(body->hasGravity_);
    EXPECT_FALSE(body->isOnGround_);
    scene.Steps(30);
    EXPECT_LT(PhysicsScene::PositionOf(faller).y, 0.0f);
    EXPECT_EQ(body->velocity_.x, 3.0f);
}

TEST(RigidBodyWall, AWallZeroesTheVelocityIntoItWithoutPushingTheFallingBodyOut)
{
    // The order in which the objects are added affects which pass runs first, so both orders are
    // tried.
    for (const bool bodyFirst : {true, false}) {
        PhysicsScene scene;
        GameObject* faller = nullptr;
        if (bodyFirst)
            faller = scene.AddBox("Faller", {-3.1f, 0}, {1, 1}, Body::Moving);
        // The faces touch at x = -1. From -3.1, eight frames reach -1.1 and the ninth -0.85. The
        // wall reaches 20 down, so the body, which falls about 17.5 in 20 frames, is still beside
        // it at the last check.
        scene.AddBox("Wall", {0, 0}, {1, 40}, Body::Static);
        if (!bodyFirst)
            faller = scene.AddBox("Faller", {-3.1f, 0}, {1, 1}, Body::Moving);
        scene.Wake();
        scene.Watch(faller);
        RigidBody* body = PhysicsScene::BodyOf(faller);
        body->SetVelocityX(15.0f); // 0.25 per frame: the first frame of contact starts 0.15 inside the wall
        int framesInContact = 0;
        // Ends as soon as the wall has stopped the body, so the count covers only the contact
        // frames up to that moment.
        for (int frame = 0; frame < 60 && body->velocity_.x != 0.0f; ++frame) {
            scene.Step();
            if (!scene.TakeLog().empty())
                ++framesInContact;
        }
        // Zeroed by a Persisted in the first frame of contact or the next, depending on the passes' order.
        EXPECT_EQ(body->velocity_.x, 0.0f) << bodyFirst;
        EXPECT_GE(framesInContact, 1) << bodyFirst;
        EXPECT_LE(framesInContact, 2) << bodyFirst;
        const float x = PhysicsScene::PositionOf(faller).x;
        EXPECT_GT(x, -1.0f) << bodyFirst; // inside the wall's face
        scene.Steps(10);
        EXPECT_EQ(PhysicsScene::PositionOf(faller).x, x) << bodyFirst; // never pushed out sideways
        EXPECT_TRUE(body->hasGravity_);
        EXPECT_LT(body->velocity_.y, 0.0f);
    }
}

TEST(RigidBodyResponse, TwoMovingBodiesShareThePushOut)
{
    struct Case {
        Body other;
        float penetration;
    };
    // The overlap in x is 1 - 0.8 = 0.2. Two moving bodies take half each, 0.1; against anything
    // that does not move, the body takes all of it.
    const Case cases[] = {
        {Body::Static, 0.2f}, {Body::Moving, 0.1f}, {Body::None, 0.2f}, // a side without a body counts as static
    };
    for (const Case& c : cases) {
        PhysicsScene scene;
        GameObject* a = scene.AddBox("A", {0, 0}, {1, 1}, Body::Moving);
        GameObject* b = scene.AddBox("B", {0.8f, 0}, {1, 1}, c.other);
        RigidBody* body = PhysicsScene::BodyOf(a);
        // Called without waking or stepping, so only the computed values are seen. The body must
        // find its own side whichever argument it is; the normal of -1 points from B towards A.
        body->ResolveCollision(b, a); // either order
        EXPECT_NEAR(body->penetration_.x, c.penetration, 1e-5f) << int(c.other);
        EXPECT_EQ(body->normal_.x, -1.0f);
        // Only the axis with the smaller overlap is resolved: y overlaps by a full 1, x by 0.2.
        EXPECT_EQ(body->penetration_.y, 0.0f);
    }

    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1}, Body::Moving);
    GameObject* b = scene.AddBox("B", {0.8f, 0}, {1, 1}, Body::Moving);
    scene.Wake();
    // Without gravity the push-out is the only thing that moves the pair. A goes from 0 to -0.1
    // and B from 0.8 to 0.9, leaving the centres exactly 1 apart and the boxes just touching.
    PhysicsScene::BodyOf(a)->SetHasGravity(false);
    PhysicsScene::BodyOf(b)->SetHasGravity(false);
    scene.Step();
    EXPECT_NEAR(PhysicsScene::PositionOf(a).x, -0.1f, 1e-5f);
    EXPECT_NEAR(PhysicsScene::PositionOf(b).x, 0.9f, 1e-5f);
}

TEST(RigidBodyResponse, AGhostOnEitherSideChangesNothingButEventsStillArrive)
{
    for (const bool ghostPlatform : {true, false}) {
        PhysicsScene scene;
        GameObject* platform = scene.AddBox("Platform", {0, 0}, {10, 1}, Body::Static);
        GameObject* faller = scene.AddBox("Faller", {0, 3}, {1, 1}, Body::Moving);
        PhysicsScene::ColliderOf(ghostPlatform ? platform : faller)->Ghost = true;
        scene.Wake();
        scene.Watch(platform);
        RigidBody* body = PhysicsScene::BodyOf(faller);
        float previousVelocity = 0.0f;
        // Forty frames reach only -200, short of the cap, so the speed must grow in every one of
        // them. A single stop by the platform would break the chain.
        for (int frame = 0; frame < 40; ++frame) {
            scene.Step();
            EXPECT_LT(body->velocity_.y, previousVelocity) << frame; // falls on, never stopped
            previousVelocity = body->velocity_.y;
            EXPECT_TRUE(body->hasGravity_);
            EXPECT_FALSE(body->isOnGround_);
        }
        EXPECT_EQ(body->penetration_, glm::vec2(0.0f));
        // Below -1 the faller's top is under the platform's bottom at -0.5: it went right through.
        EXPECT_LT(PhysicsScene::PositionOf(faller).y, -1.0f);
        EXPECT_FALSE(scene.TakeLog().empty());
    }
}

TEST(RigidBodyResponse, AContactWithAnObjectWithoutColliderIsLeftAlone)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1}, Body::Moving);
    GameObject* bare = scene.Space().AddChild(new GameObject("Bare"));
    scene.Wake();
    RigidBody* body = PhysicsScene::BodyOf(a);
    body->SetVelocity(glm::vec3(1, -2, 0));
    // Off beforehand, so that the end of the contact has something visible to change.
    body->SetHasGravity(false);

    // The two events name the pair in opposite order, so the body is tried on either side.
    Events::SendEvent(a, Events::CollisionStarted{bare, a, glm::vec3(0.0f)});
    Events::SendEvent(a, Events::CollisionPersisted{a, bare});
    EXPECT_EQ(body->velocity_, glm::vec3(1, -2, 0));
    EXPECT_EQ(body->penetration_, glm::vec2(0.0f));
    EXPECT_EQ(body->normal_, glm::vec2(0.0f));
    EXPECT_FALSE(body->hasGravity_);
    // The end of such a contact still hands the body back to gravity.
    Events::SendEvent(a, Events::CollisionEnded{a, bare});
    EXPECT_TRUE(body->hasGravity_);
    // An event for two other objects is not this body's business.
    Events::SendEvent(a, Events::CollisionStarted{bare, bare, glm::vec3(0.0f)});
    EXPECT_EQ(body->normal_, glm::vec2(0.0f));
}

TEST(RigidBodyResponse, RemovingTheBodyUnsubscribesItEverywhere)
{
    PhysicsScene scene;
    GameObject* a = scene.AddBox("A", {0, 0}, {1, 1}, Body::Moving);
    scene.AddBox("B", {0.5f, 0}, {1, 1}, Body::Moving);
    scene.Wake();
    a->RemoveComponentById(TypeId<RigidBody>::id);
    // The listeners stay on the object with nobody subscribed. The space's listener keeps one
    // subscriber, the body of B.
    EXPECT_EQ(a->GetComponent<Events::EventListener<Events::CollisionStarted>>()->SubscriberCount(), 0u);
    EXPECT_EQ(a->GetComponent<Events::EventListener<Events::CollisionEnded>>()->SubscriberCount(), 0u);
    EXPECT_EQ(scene.Space().GetComponent<Events::EventListener<Events::RigidBodyUpdate>>()->SubscriberCount(), 1u);
    // The boxes overlap, so these steps would reach the removed body if a subscription were left.
    scene.Steps(3);
}
