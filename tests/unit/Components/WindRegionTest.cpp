// Wind regions: the push and the vertical cap inside, the pull on leaving, who is listed and pushed, the
// entry sound, deleted occupants, copies; and the cloud swipe's stored settings.
#include "Components/WindRegion.h"
#include "AudioEngine/SoundEmitter.h"
#include "Components/CloudSwipe.h"
#include "Core/EventListener.h"
#include "support/PhysicsScene.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;

namespace {

// Checks how a wind region treats the objects inside it, and what a CloudSwipe keeps. The fixture
// puts a moving player inside a 20 x 20 region whose vertical limit is 10. Enter and Leave send
// the contact events by hand; between them, scene_.Logic runs the update in which the region
// pushes the player. Velocities, ObjectsInside and the commands queued on the region's emitter
// show the result. The CloudSwipe test at the end uses a scene of its own.
class WindRegionTest : public ::testing::Test {
protected:
    WindRegionTest()
    {
        regionObject_ = scene_.AddBox("wind", {0.0f, 0.0f}, {20.0f, 20.0f});
        region_ = regionObject_->AddComponent<WindRegion>();
        region_->windMaxSpeed_ = glm::vec3(0.0f, 10.0f, 0.0f);
        player_ = scene_.AddBox("Idrazel", {0.0f, 0.0f}, {1.0f, 1.0f}, PhysicsScene::Body::Moving);
        scene_.Wake();
    }

    // The region is second in this event but first in the one Leave sends, so the region has to
    // pick out the occupant from either place.
    void Enter(GameObject* object)
    {
        Events::SendEvent(regionObject_, Events::CollisionStarted{object, regionObject_, {}});
    }
    void Leave(GameObject* object) { Events::SendEvent(regionObject_, Events::CollisionEnded{regionObject_, object}); }
    // Only for objects with a RigidBody: the pointer is followed unchecked.
    static RigidBody& Body(GameObject* object) { return *object->GetComponent<RigidBody>(); }
    // Counts every play queued since the region was made, as the tests do not empty the queue. The
    // fixture adds no emitter; the region brings its own.
    int AirLiftPlays() const
    {
        int plays = 0;
        for (const auto& command : regionObject_->GetComponent<SoundEmitter>()->Commands())
            plays += command.type == SoundEmitter::PlayCommand && command.eventName == "Air Lift";
        return plays;
    }

    PhysicsScene scene_;
    GameObject* regionObject_ = nullptr;
    GameObject* player_ = nullptr;
    WindRegion* region_ = nullptr;
};

} // namespace

TEST_F(WindRegionTest, InsideTheVerticalSpeedIsCappedAfterTheWindIsAdded)
{
    struct Case {
        float maxY;
        glm::vec3 before;
        glm::vec3 wind;
        glm::vec3 after;
    };
    const Case cases[] = {
        {10.0f, {0, 15, 0}, {0, 0, 0}, {0, 10, 0}},
        {10.0f, {0, -15, 0}, {0, 0, 0}, {0, -10, 0}},
        {10.0f, {0, 5, 0}, {0, 0, 0}, {0, 5, 0}},
        {10.0f, {0, 8, 0}, {0, 8, 0}, {0, 10, 0}}, // 8 + 8 * 0.5 = 12, capped
        {0.0f, {3, 7, 1}, {4, 2, 6}, {5, 0, 4}}, // zero limit: vy always 0, vx and vz keep the wind
        {-10.0f, {0, 15, 0}, {0, 0, 0}, {0, -10, 0}}, // the limit's sign is taken as given for upward speeds
    };
    // Entered once for all the cases: the player stays listed, and each round only replaces the
    // limit, the wind and the starting velocity.
    Enter(player_);
    for (const Case& c : cases) {
        region_->windMaxSpeed_ = glm::vec3(0.0f, c.maxY, 0.0f);
        region_->windVelocity_ = c.wind;
        Body(player_).velocity_ = c.before;
        // Half a second of wind is added first, then y is capped. In the fifth case (3, 7, 1) +
        // 0.5 * (4, 2, 6) = (5, 8, 4), and the zero limit turns the 8 into 0.
        scene_.Logic(0.5);
        EXPECT_EQ(Body(player_).velocity_, c.after) << c.maxY << " " << c.before.y;
    }
}

TEST_F(WindRegionTest, LeavingPullsTheVerticalSpeedHalfWayToTheLimit)
{
    struct Case {
        float vy;
        float expected;
    };
    // Below the limit of 10 half the gap is added: 4 + (10 - 4) / 2 = 7 and -4 + (10 + 4) / 2 = 3.
    // At or above the limit, as with 10 and 12, the speed stays.
    const Case cases[] = {{4.0f, 7.0f}, {12.0f, 12.0f}, {10.0f, 10.0f}, {-4.0f, 3.0f}};
    for (const Case& c : cases) {
        // Needed in every round, since Leave takes the player off the list again.
        Enter(player_);
        Body(player_).velocity_ = glm::vec3(1.0f, c.vy, 0.0f);
        Leave(player_);
        EXPECT_FLOAT_EQ(Body(player_).velocity_.y, c.expected) << c.vy;
        EXPECT_FLOAT_EQ(Body(player_).velocity_.x, 1.0f);
        EXPECT_TRUE(region_->ObjectsInside().empty());
    }
}

TEST_F(WindRegionTest, OnlyThePlayerIsPushedButEveryoneIsListedOnce)
{
    GameObject* crate = scene_.AddBox("crate", {0.0f, 0.0f}, {1.0f, 1.0f}, PhysicsScene::Body::Moving);
    // The name ends in a blank, so this is not the player, and it is added without a body.
    GameObject* ghost = scene_.AddBox("Idrazel ", {0.0f, 0.0f}, {1.0f, 1.0f});
    region_->windVelocity_ = glm::vec3(2.0f, 0.0f, 0.0f);
    Enter(crate);
    Enter(ghost);
    Enter(crate);
    // In order of entry, with the crate's second contact leaving no second entry.
    ASSERT_EQ(region_->ObjectsInside(), (std::vector<GameObject*>{crate, ghost}));
    // Above the limit of 10 and with a wind along x: an unchanged velocity shows that the crate
    // gets neither the cap nor the push.
    Body(crate).velocity_ = glm::vec3(0.0f, 20.0f, 0.0f);
    scene_.Logic(1.0);
    EXPECT_EQ(Body(crate).velocity_, glm::vec3(0.0f, 20.0f, 0.0f));
    Body(crate).velocity_ = glm::vec3(0.0f, 4.0f, 0.0f);
    Leave(crate);
    EXPECT_FLOAT_EQ(Body(crate).velocity_.y, 7.0f); // the leaving rule applies to anyone
    Leave(ghost); // no body: only unlisted
    EXPECT_TRUE(region_->ObjectsInside().empty());
    EXPECT_EQ(AirLiftPlays(), 0);
}

TEST_F(WindRegionTest, AirLiftPlaysOnEveryNewContactOfThePlayer)
{
    Enter(player_);
    Leave(player_);
    Enter(player_);
    EXPECT_EQ(AirLiftPlays(), 2);
    // Through the real contact pass as well: the player already touches the region.
    scene_.CollisionPass();
    // The earlier contacts were sent by hand, so the pass reports this one as new. The sound plays
    // again though the player is already listed, and the list does not grow.
    EXPECT_EQ(AirLiftPlays(), 3);
    EXPECT_EQ(region_->ObjectsInside().size(), 1u);
}

TEST_F(WindRegionTest, ADeletedOccupantIsForgottenUnread)
{
    GameObject* crate = scene_.AddBox("crate", {0.0f, 0.0f}, {1.0f, 1.0f});
    Enter(crate);
    Enter(player_);
    // Delete only marks the object, yet the region must drop it from the list at once, before
    // DestroyMarked.
    player_->Delete();
    EXPECT_EQ(region_->ObjectsInside(), std::vector<GameObject*>{crate});
    scene_.Logic(0.1); // a marked player is not pushed
    crate->Delete();
    // Both objects are gone after this, so a pointer the region had kept would be read by the next
    // update.
    scene_.DestroyMarked();
    scene_.Logic(0.1); // nothing deleted is read
    EXPECT_TRUE(region_->ObjectsInside().empty());
}

TEST_F(WindRegionTest, EveryRegionHasAnEmitterAndACopyTakesEverySetting)
{
    EXPECT_NE(regionObject_->GetComponent<SoundEmitter>(), nullptr);
    region_->windVelocity_ = glm::vec3(1.0f, 2.0f, 3.0f);
    region_->OnlyPlayer = true;
    region_->ReleaseGrapple = true;
    // Puts someone in the source region first; otherwise the copy's empty list at the end would
    // prove nothing.
    Enter(player_);
    GameObject* copy = scene_.Space().AddChild(new GameObject("copy"));
    copy->CopyFrom(*regionObject_);
    const WindRegion* copied = copy->GetComponent<WindRegion>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->windVelocity_, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(copied->windMaxSpeed_, glm::vec3(0.0f, 10.0f, 0.0f));
    EXPECT_TRUE(copied->OnlyPlayer);
    EXPECT_TRUE(copied->ReleaseGrapple);
    EXPECT_TRUE(copied->ObjectsInside().empty());
    EXPECT_NE(copy->GetComponent<SoundEmitter>(), nullptr);
}

TEST(CloudSwipe, StoresItsSettingsAndACopyStartsFresh)
{
    PhysicsScene scene;
    GameObject* cloud = scene.Space().AddChild(new GameObject("cloud"));
    CloudSwipe* swipe = cloud->AddComponent<CloudSwipe>();
    EXPECT_EQ(swipe->StartOffsetFromCamera, glm::vec3(0.0f));
    swipe->StartOffsetFromCamera = glm::vec3(1.0f, 2.0f, 3.0f);
    swipe->SwipeTime = 4.0f;
    // Wakes the scene and runs one update with the settings in place before the copy is made.
    scene.Wake();
    scene.Logic(0.1);
    GameObject* copy = scene.Space().AddChild(new GameObject("copy"));
    copy->CopyFrom(*cloud);
    ASSERT_NE(copy->GetComponent<CloudSwipe>(), nullptr);
    // The source holds (1, 2, 3), but the copy has the zero offset of a newly added component:
    // CopyFrom brings the component without this setting.
    EXPECT_EQ(copy->GetComponent<CloudSwipe>()->StartOffsetFromCamera, glm::vec3(0.0f));
    // Removed, it leaves the space's listener: the next update calls nobody gone.
    cloud->RemoveComponentById(TypeId<CloudSwipe>::id);
    scene.Logic(0.1);
}
