// A wind region with ReleaseGrapple keeps telling the player's controller script that it is not grappling,
// on every update inside, also when no object is grappled.
#include "Components/WindRegion.h"
#include "Core/EventListener.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Platform/LuaBinding.h"
#include "Scripting/LuaComponent.h"
#include "Scripting/LuaEngine.h"
#include "support/PhysicsScene.h"
#include "support/ScriptSandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;

namespace {

class WindReleaseGrappleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageSink([](const std::string&, int) {});
        sandbox_.WriteComponentScript("PlayerController", "isGrappling = true\n");
        lua_.BindBasicTypes();
        Lua::GetGlobalNamespace(L_).BeginNamespace("KestrinEngine").BeginClass<GameObject>("GameObject").EndClass();
        lua_.LoadCoreScripts();
        luaState = L_;
        gResourceManager = &resources_;
    }
    void TearDown() override
    {
        scene_.reset();
        resources_.UnloadAll();
        gResourceManager = nullptr;
        SetMessageSink({});
    }

    bool IsGrappling(GameObject* player)
    {
        return player->GetComponent<LuaComponent>()->GetScript("PlayerController").RawGet("isGrappling").Cast<bool>();
    }

    Testing::ScriptSandbox sandbox_;
    LuaEngine lua_{nullptr};
    lua_State* L_ = lua_.GetState();
    ResourceManager resources_{2};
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
    ASSERT_TRUE(IsGrappling(player));
    scene_->Wake();
    scene_->Logic(0.1);
    EXPECT_TRUE(IsGrappling(player)); // not inside yet
    Events::SendEvent(regionObject, Events::CollisionStarted{player, regionObject, {}});
    scene_->Logic(0.1);
    EXPECT_FALSE(IsGrappling(player));
    player->GetComponent<LuaComponent>()->GetScript("PlayerController").RawSet("isGrappling", true);
    scene_->Logic(0.1);
    EXPECT_FALSE(IsGrappling(player));
    region->ReleaseGrapple = false;
    player->GetComponent<LuaComponent>()->GetScript("PlayerController").RawSet("isGrappling", true);
    scene_->Logic(0.1);
    EXPECT_TRUE(IsGrappling(player));
}
