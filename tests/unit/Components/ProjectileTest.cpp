// Projectile launchers: the charge, hold and fire states of single and continuous launchers, the player
// leaving, always-fire, a projectile deleted in flight, a missing archetype and copies.
#include "Components/Projectile.h"
#include "Core/EventListener.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "support/PhysicsScene.h"
#include "support/ScopedArchetypes.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;

namespace {

class ProjectileTest : public ::testing::Test {
protected:
    ProjectileTest()
    {
        SetMessageSink([](const std::string&, int) {});
        archetypes_.Add("Bolt")->AddComponent<RigidBody>()->hasGravity_ = false;
        launcherObject_ = scene_.AddBox("launcher", {10.0f, 0.0f}, {4.0f, 4.0f});
        launcher_ = launcherObject_->AddComponent<Projectile>();
        launcher_->archetype_ = "Bolt";
        launcher_->start_ = glm::vec3(1.0f, 2.0f, 0.0f);
        launcher_->end_ = glm::vec3(4.0f, 6.0f, 0.0f); // direction (0.6, 0.8, 0)
        launcher_->speed_ = 10.0f;
        launcher_->chargeTime_ = 0.5f;
        launcher_->holdTime_ = 0.5f;
        launcher_->fireDelay_ = 0.5f;
        player_ = scene_.AddBox("Idrazel", {100.0f, 0.0f}, {1.0f, 1.0f}, PhysicsScene::Body::Moving);
    }
    ~ProjectileTest() override { SetMessageSink({}); }

    void Enter() { Events::SendEvent(launcherObject_, Events::CollisionStarted{player_, launcherObject_, {}}); }
    void Leave() { Events::SendEvent(launcherObject_, Events::CollisionEnded{launcherObject_, player_}); }

    // "C" charging, "H" holding, "F" firing, "-" idle; "x" once the launcher is marked for destruction.
    std::string State() const
    {
        if (launcherObject_->IsMarkedForDestruction())
            return "x";
        if (launcher_->IsCharging())
            return "C";
        if (launcher_->IsHolding())
            return "H";
        if (launcher_->IsFiring())
            return "F";
        return "-";
    }
    // The states after each of `count` updates of `step` seconds.
    std::string Run(int count, double step = 0.25)
    {
        std::string states;
        for (int i = 0; i < count && !launcherObject_->IsMarkedForDestruction(); ++i) {
            scene_.Logic(step);
            states += State();
        }
        return states;
    }

    PhysicsScene scene_;
    KestrinTest::ScopedArchetypes archetypes_{scene_.Space()};
    GameObject* launcherObject_ = nullptr;
    GameObject* player_ = nullptr;
    Projectile* launcher_ = nullptr;
};

glm::vec3 VelocityOf(GameObject* object)
{
    return object->GetComponent<RigidBody>()->velocity_;
}

} // namespace

TEST_F(ProjectileTest, ASingleShotChargesHoldsFiresAndRemovesTheLauncher)
{
    scene_.Wake();
    EXPECT_EQ(Run(2), "--"); // idle until the player comes
    Enter();
    EXPECT_EQ(State(), "C");
    EXPECT_EQ(Run(2), "CC"); // the charge runs out
    EXPECT_EQ(Run(1), "H"); // spawned
    GameObject* bolt = launcher_->GetProjectile();
    ASSERT_NE(bolt, nullptr);
    bolt->GetComponent<RigidBody>()->velocity_ = glm::vec3(5.0f);
    EXPECT_EQ(Run(2), "HH");
    EXPECT_EQ(bolt->GetComponent<Transform>()->GetTranslation(), glm::vec3(11.0f, 2.0f, 0.0f));
    EXPECT_EQ(VelocityOf(bolt), glm::vec3(0.0f));
    EXPECT_EQ(Run(1), "F");
    EXPECT_EQ(Run(1), "x"); // the first firing frame shoots
    const glm::vec3 velocity = VelocityOf(bolt);
    EXPECT_NEAR(velocity.x, 6.0f, 1e-5f);
    EXPECT_NEAR(velocity.y, 8.0f, 1e-5f);
}

TEST_F(ProjectileTest, AContinuousLauncherRepeatsWithItsFiringWait)
{
    launcher_->continuousFire_ = true;
    launcher_->holdTime_ = 0.0f;
    launcher_->chargeTime_ = 0.0f;
    scene_.Wake();
    Enter();
    // Spawn, hold ends at once, fire (wait 0 at first), then charging with the charge used up, spawn, ...
    EXPECT_EQ(Run(4), "HFCH");
    GameObject* second = launcher_->GetProjectile();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(Run(1), "F");
    // The wait of 0.5 s after a continuous shot: two more firing frames before the shot.
    EXPECT_EQ(Run(2), "FF");
    EXPECT_EQ(Run(1), "C");
    EXPECT_EQ(second->GetComponent<Transform>()->GetTranslation(), glm::vec3(11.0f, 2.0f, 0.0f)); // moved at the shot
    EXPECT_NEAR(VelocityOf(second).y, 8.0f, 1e-5f);
}

TEST_F(ProjectileTest, LeavingStopsChargingAndFiringButNotAHold)
{
    scene_.Wake();
    Enter();
    Run(1);
    Leave();
    EXPECT_EQ(Run(3), "---"); // nothing spawned
    EXPECT_EQ(scene_.Space().GetChildren().size(), 2u);
    Enter();
    Run(3);
    ASSERT_EQ(State(), "H");
    Leave();
    EXPECT_EQ(Run(3), "HHF");
    Leave();
    EXPECT_EQ(Run(2), "--");
}

TEST_F(ProjectileTest, AlwaysFireStartsAtAwakeWithoutThePlayer)
{
    launcher_->alwaysFire_ = true;
    launcher_->continuousFire_ = true;
    EXPECT_EQ(State(), "-");
    scene_.Wake();
    EXPECT_EQ(State(), "C");
    // The charge was never set, so the first update spawns; each shot starts the next cycle.
    EXPECT_EQ(Run(8), "HHHFCHHH");
    EXPECT_EQ(Run(4), "FFFC"); // the firing wait of 0.5 s before the second shot
    Leave(); // the player's contact ending clears the flags
    EXPECT_EQ(Run(3), "---");
}

TEST_F(ProjectileTest, AProjectileDeletedInFlightIsForgotten)
{
    launcher_->continuousFire_ = true;
    scene_.Wake();
    Enter();
    Run(3);
    GameObject* bolt = launcher_->GetProjectile();
    ASSERT_NE(bolt, nullptr);
    bolt->Delete();
    EXPECT_EQ(launcher_->GetProjectile(), nullptr);
    scene_.DestroyMarked();
    // Holding without a projectile: the hold does not run down and nothing is read.
    EXPECT_EQ(Run(3), "HHH");
    EXPECT_EQ(launcher_->GetProjectile(), nullptr);
}

TEST_F(ProjectileTest, AMissingArchetypeWaitsForANewContact)
{
    launcher_->archetype_ = "Nowhere";
    launcher_->holdTime_ = 0.0f;
    scene_.Wake();
    Enter();
    EXPECT_EQ(Run(6), "CCHFFF");
    archetypes_.Add("Nowhere")->AddComponent<RigidBody>();
    EXPECT_EQ(Run(1), "F");
    Enter();
    EXPECT_EQ(Run(5), "CCHFx");
}

TEST_F(ProjectileTest, ACopyTakesEverySettingAndNoneOfTheCycle)
{
    launcher_->alwaysFire_ = true;
    launcher_->continuousFire_ = true;
    launcher_->projStartRange_ = glm::vec2(7.0f, 8.0f);
    scene_.Wake();
    Run(3);
    GameObject* copy = scene_.Space().AddChild(new GameObject("copy"));
    copy->CopyFrom(*launcherObject_);
    const Projectile* copied = copy->GetComponent<Projectile>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->chargeTime_, 0.5f);
    EXPECT_TRUE(copied->alwaysFire_);
    EXPECT_TRUE(copied->continuousFire_);
    EXPECT_FLOAT_EQ(copied->holdTime_, 0.5f);
    EXPECT_FLOAT_EQ(copied->fireDelay_, 0.5f);
    EXPECT_FLOAT_EQ(copied->speed_, 10.0f);
    EXPECT_EQ(copied->archetype_, "Bolt");
    EXPECT_EQ(copied->start_, launcher_->start_);
    EXPECT_EQ(copied->end_, launcher_->end_);
    EXPECT_EQ(copied->projStartRange_, glm::vec2(7.0f, 8.0f));
    EXPECT_FALSE(copied->IsCharging());
    EXPECT_FALSE(copied->IsHolding());
    EXPECT_FALSE(copied->IsFiring());
    EXPECT_EQ(copied->GetProjectile(), nullptr);
}
