// A wind region with ReleaseGrapple keeps the player off the hook: on every update inside, the rope is let
// go (the grappled object hears GrappleEnded) and the controller script is told that it is not grappling,
// also when no object is grappled.
#include "Components/GrappleComponent.h"
#include "Components/WindRegion.h"
#include "Core/EventListener.h"
#include "Game/GameEvents.h"
#include "Scripting/LuaComponent.h"
#include "support/PhysicsScene.h"
#include "support/ScriptComponentTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;

namespace {

// Counts the GrappleEnded events its object receives.
class EndedProbe : public Component {
public:
    explicit EndedProbe(GameObject* object) : Component(object)
    {
        object->AddComponent<Events::EventListener<Events::GrappleEnded>>()->Connect<&EndedProbe::OnEnded>(this);
    }
    ~EndedProbe() override { Events::DisconnectFrom<Events::GrappleEnded>(owner_, this); }
    void OnEnded(const Events::GrappleEnded* event)
    {
        ++count;
        player = event->Player;
    }
    int count = 0;
    GameObject* player = nullptr;
};

class WindReleaseGrappleTest : public KestrinTest::ScriptComponentTest {
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        sandbox.WriteComponentScript("PlayerController", "isGrappling = true\n");
    }
    void ReleaseObjects() override { scene_.reset(); }

    bool IsGrappling(GameObject* player)
    {
        return player->GetComponent<LuaComponent>()->GetScript("PlayerController").RawGet("isGrappling").Cast<bool>();
    }

    std::unique_ptr<PhysicsScene> scene_ = std::make_unique<PhysicsScene>();
};

} // namespace

TEST_F(WindReleaseGrappleTest, EveryUpdateInsideClearsIsGrappling)
{
    GameObject* regionObject = scene_->AddBox("wind", {0.0f, 0.0f}, {20.0f, 20.0f});
    WindRegion* region = regionObject->AddComponent<WindRegion>();
    region->ReleaseGrapple = true;
    GameObject* player = scene_->AddBox("Idrazel", {0.0f, 0.0f}, {1.0f, 1.0f}, PhysicsScene::Body::Moving);
    player->AddComponent<LuaComponent>()->AddScript("PlayerController");
    GrappleComponent* grapple = player->AddComponent<GrappleComponent>();
    ASSERT_TRUE(IsGrappling(player));
    grapple->MaxRopeLength = 1000.0f;
    scene_->Wake();
    // The hook catches the region's own box edge around the player: the grappled object hears the release.
    GameObject* hit = grapple->TryGrapple(glm::vec3(0.0f), glm::vec3(50.0f, 50.0f, 0.0f));
    ASSERT_NE(hit, nullptr);
    EndedProbe probe(hit);
    scene_->Logic(0.1);
    EXPECT_TRUE(IsGrappling(player)); // not inside yet
    EXPECT_EQ(probe.count, 0);
    Events::SendEvent(regionObject, Events::CollisionStarted{player, regionObject, {}});
    scene_->Logic(0.1);
    EXPECT_FALSE(IsGrappling(player));
    EXPECT_EQ(probe.count, 1);
    EXPECT_EQ(probe.player, player);
    player->GetComponent<LuaComponent>()->GetScript("PlayerController").RawSet("isGrappling", true);
    scene_->Logic(0.1);
    EXPECT_FALSE(IsGrappling(player));
    EXPECT_EQ(probe.count, 1); // nothing grappled any more: no second GrappleEnded
    region->ReleaseGrapple = false;
    player->GetComponent<LuaComponent>()->GetScript("PlayerController").RawSet("isGrappling", true);
    scene_->Logic(0.1);
    EXPECT_TRUE(IsGrappling(player));
}
