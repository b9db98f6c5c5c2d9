// Drop platforms: where the platform is spawned, when it falls after the player's touch, re-arming by a new
// contact, the missing archetype, copies, and a platform deleted before the drop.
#include "Components/DropTrigger.h"
#include "Core/EventListener.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "support/PhysicsScene.h"
#include "support/ScopedArchetypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;

namespace {

// Drives a drop trigger by hand through its life: the first logic update spawns the platform, a
// player contact arms the countdown, and the update that takes the countdown below zero frees the
// platform and marks the trigger for destruction. The fixture sets up a "Ledge" archetype, a
// trigger that uses it and a player far away, so that contacts come only from the events that
// Touch makes up. Tests change delay or archetype before the first scene_.Logic, which is where
// the spawn is tried. One test builds its own scenes and uses the real contact pass instead.
class DropTriggerTest : public ::testing::Test {
protected:
    DropTriggerTest()
    {
        GameObject* prototype = archetypes_.Add("Ledge");
        prototype->AddComponent<RigidBody>();
        trigger_ = scene_.AddBox("trigger", {10.0f, 20.0f}, {4.0f, 4.0f});
        drop_ = trigger_->AddComponent<DropTrigger>();
        drop_->archetype_ = "Ledge";
        drop_->platformPos_ = glm::vec3(1.0f, 2.0f, 3.0f);
        drop_->platformScale_ = glm::vec2(6.0f, 1.0f);
        player_ = scene_.AddBox("Idrazel", {100.0f, 100.0f}, {1.0f, 1.0f}, PhysicsScene::Body::Moving);
        scene_.Wake();
    }
    // A test may install a sink that writes to one of its local vectors. This body runs before the
    // members are destroyed, so messages sent while the scene is torn down no longer reach that
    // vector.
    ~DropTriggerTest() override { SetMessageSink({}); }

    // The event names two objects in a fixed order, and the player can be either of them. Both
    // orders go to the trigger, which has to find the player on either side.
    void Touch(bool playerAsOwner)
    {
        const Events::CollisionStarted started = playerAsOwner ? Events::CollisionStarted{player_, trigger_, {}}
                                                               : Events::CollisionStarted{trigger_, player_, {}};
        Events::SendEvent(trigger_, started);
    }
    // The mark is set in the update of the drop, but the object lives until DestroyMarked. Ask
    // before that call, as trigger_ dangles afterwards.
    bool Dropped() const { return trigger_->IsMarkedForDestruction(); }

    PhysicsScene scene_;
    // Built from scene_'s space, so it must be declared after scene_; it is also destroyed first.
    KestrinTest::ScopedArchetypes archetypes_{scene_.Space()};
    GameObject* trigger_ = nullptr;
    GameObject* player_ = nullptr;
    DropTrigger* drop_ = nullptr;
};

} // namespace

TEST_F(DropTriggerTest, TheFirstUpdateSpawnsTheStaticPlatformBesideTheBox)
{
    // A step of zero is enough to spawn, and it leaves any countdown untouched.
    scene_.Logic(0.0);
    GameObject* platform = drop_->GetPlatform();
    ASSERT_NE(platform, nullptr);
    EXPECT_FALSE(drop_->IsSpawnPending());
    const Transform* transform = platform->GetComponent<Transform>();
    EXPECT_EQ(transform->GetTranslation(), glm::vec3(11.0f, 22.0f, 6.0f)); // depth is twice platformPos_.z
    EXPECT_EQ(transform->GetScale(), glm::vec2(6.0f, 1.0f));
    // Static until the drop, so the platform hangs in place.
    EXPECT_TRUE(platform->GetComponent<RigidBody>()->static_);
    scene_.Logic(0.25);
    EXPECT_EQ(drop_->GetPlatform(), platform); // spawned once
}

TEST_F(DropTriggerTest, ThePlatformFallsWhenTheCountdownGoesBelowZero)
{
    struct Case {
        float delay;
        double step;
        int updatesUntilDrop; // 0: no drop within 6 updates
    };
    // The countdown has to go below zero; reaching it is not enough. With 0.5 and steps of 0.25 it
    // runs 0.25, 0, -0.25, so the third update drops. With delay 0 one step of 0.25 is enough,
    // while steps of 0 stay at 0 and do not drop.
    const Case cases[] = {{0.0f, 0.0, 0}, {0.0f, 0.25, 1}, {0.5f, 0.25, 3}, {1.0f, 0.5, 3}};
    for (const Case& c : cases) {
        PhysicsScene scene;
        KestrinTest::ScopedArchetypes archetypes(scene.Space());
        archetypes.Add("Ledge")->AddComponent<RigidBody>();
        GameObject* trigger = scene.AddBox("trigger", {0.0f, 0.0f}, {4.0f, 4.0f});
        auto* drop = trigger->AddComponent<DropTrigger>();
        drop->archetype_ = "Ledge";
        drop->dropDelay_ = c.delay;
        // The player's lower edge is at 3 - 1 = 2, exactly on the trigger's upper edge at 4 / 2 =
        // 2. Touching edges already count as a contact.
        GameObject* player = scene.AddBox("Idrazel", {0.0f, 3.0f}, {2.0f, 2.0f}, PhysicsScene::Body::Moving);
        player->GetComponent<RigidBody>()->hasGravity_ = false;
        scene.Wake();
        scene.Logic(0.0);
        // Kept before the drop, because the platform is examined after the trigger is gone.
        GameObject* platform = drop->GetPlatform();
        ASSERT_NE(platform, nullptr);
        scene.CollisionPass(); // the real contact pass reports the player's touch
        ASSERT_TRUE(drop->IsArmed()) << c.delay;
        int updates = 0;
        while (updates < 6 && !trigger->IsMarkedForDestruction()) {
            scene.Logic(c.step);
            ++updates;
        }
        RigidBody* body = platform->GetComponent<RigidBody>();
        if (c.updatesUntilDrop == 0) {
            EXPECT_FALSE(trigger->IsMarkedForDestruction()) << c.delay << " / " << c.step;
            EXPECT_TRUE(body->static_);
            continue;
        }
        EXPECT_EQ(updates, c.updatesUntilDrop) << c.delay << " / " << c.step;
        EXPECT_TRUE(body->hasGravity_);
        EXPECT_FALSE(body->static_);
        EXPECT_FALSE(drop->IsArmed());
        // Deletes the trigger together with its component, so trigger and drop must not be used
        // below. The platform survives because it is a child of the space, not of the trigger.
        scene.DestroyMarked();
        EXPECT_EQ(scene.Space().FindChild("trigger"), nullptr);
        EXPECT_EQ(platform->GetParent(), &scene.Space()); // the platform outlives its trigger
    }
}

TEST_F(DropTriggerTest, ANewContactRestartsTheCountdownFromEitherSide)
{
    drop_->dropDelay_ = 1.0f;
    scene_.Logic(0.0);
    Touch(true);
    EXPECT_TRUE(drop_->IsArmed());
    scene_.Logic(0.5);
    scene_.Logic(0.25);
    EXPECT_FLOAT_EQ(drop_->GetCountdown(), 0.25f);
    // Sets the countdown from 0.25 back to 1. The two steps of 0.5 then end at exactly 0, which
    // does not drop yet; without the restart the first of them would have reached -0.25.
    Touch(false);
    EXPECT_FLOAT_EQ(drop_->GetCountdown(), 1.0f);
    scene_.Logic(0.5);
    scene_.Logic(0.5);
    EXPECT_FALSE(Dropped());
    scene_.Logic(0.25);
    EXPECT_TRUE(Dropped());
}

TEST_F(DropTriggerTest, OtherObjectsAndOtherContactEventsDoNotArm)
{
    // The name must match as a whole and in case: a longer name and a lower-case one are both
    // refused.
    GameObject* crate = scene_.AddBox("Idrazel2", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject* lower = scene_.AddBox("idrazel", {0.0f, 0.0f}, {1.0f, 1.0f});
    Events::SendEvent(trigger_, Events::CollisionStarted{crate, trigger_, {}});
    Events::SendEvent(trigger_, Events::CollisionStarted{trigger_, lower, {}});
    // These two do carry the player, so it is the kind of event that keeps the trigger unarmed.
    Events::SendEvent(trigger_, Events::CollisionPersisted{player_, trigger_});
    Events::SendEvent(trigger_, Events::CollisionEnded{player_, trigger_});
    EXPECT_FALSE(drop_->IsArmed());
}

TEST_F(DropTriggerTest, AMissingArchetypeIsReportedEveryFrameAndTriedAgain)
{
    std::vector<std::pair<std::string, int>> messages;
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    drop_->archetype_ = "Nowhere";
    scene_.Logic(0.1);
    scene_.Logic(0.1);
    // The report has to match in text and level. Counting it, rather than comparing the whole
    // list, lets unrelated messages pass.
    const std::pair<std::string, int> report{"Archetype on drop platform didn't exist: Nowhere", 5};
    EXPECT_EQ(std::count(messages.begin(), messages.end(), report), 2);
    EXPECT_TRUE(drop_->IsSpawnPending());
    // Armed without a platform, the trigger still goes away when the time is up.
    Touch(true);
    scene_.Logic(0.1);
    EXPECT_TRUE(Dropped());
}

TEST_F(DropTriggerTest, APlatformDeletedBeforeTheDropIsForgotten)
{
    drop_->dropDelay_ = 0.0f;
    scene_.Logic(0.0);
    GameObject* platform = drop_->GetPlatform();
    ASSERT_NE(platform, nullptr);
    // Deleted from outside, as a script could do, while the trigger still waits for a touch.
    platform->Delete();
    scene_.DestroyMarked();
    EXPECT_EQ(drop_->GetPlatform(), nullptr);
    Touch(true);
    scene_.Logic(0.1); // must not touch the deleted platform's body
    EXPECT_TRUE(Dropped());
}

TEST_F(DropTriggerTest, ACopyKeepsTheCountdownAndSpawnsItsOwnPlatform)
{
    drop_->dropDelay_ = 2.0f;
    scene_.Logic(0.0);
    Touch(true);
    scene_.Logic(0.5);
    GameObject* copy = scene_.Space().AddChild(new GameObject("copy"));
    copy->CopyFrom(*trigger_);
    auto* copied = copy->GetComponent<DropTrigger>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->archetype_, "Ledge");
    EXPECT_EQ(copied->platformPos_, drop_->platformPos_);
    EXPECT_EQ(copied->platformScale_, drop_->platformScale_);
    EXPECT_FLOAT_EQ(copied->dropDelay_, 2.0f);
    EXPECT_TRUE(copied->IsArmed());
    EXPECT_FLOAT_EQ(copied->GetCountdown(), 1.5f);
    // The platform is not shared: the copy starts without one and has its spawn still to come,
    // although its countdown of 2 - 0.5 = 1.5 is carried over.
    EXPECT_TRUE(copied->IsSpawnPending());
    EXPECT_EQ(copied->GetPlatform(), nullptr);
    // The fixture woke the scene before the copy existed, so the copy needs its own awake before
    // the update.
    copy->SendAwake();
    scene_.Logic(0.0);
    ASSERT_NE(copied->GetPlatform(), nullptr);
    EXPECT_NE(copied->GetPlatform(), drop_->GetPlatform());
}
