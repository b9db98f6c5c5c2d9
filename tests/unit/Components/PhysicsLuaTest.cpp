// The Lua classes RigidBody and BoxColliderComp on real components, bound by the engine's binding step.
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/GameObject.h"
#include "Platform/LuaBinding.h"
#include "Scripting/LuaEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;

namespace {

class PhysicsLua : public testing::Test {
protected:
    void SetUp() override
    {
        lua.BindBasicTypes();
        Component::BindLua(L);
        RigidBody::BindLua(L);
        BoxColliderComp::BindLua(L);
        Lua::Stack<RigidBody*>::Push(L, body);
        lua_setglobal(L, "body");
        Lua::Stack<BoxColliderComp*>::Push(L, collider);
        lua_setglobal(L, "box");
    }

    std::string Run(const std::string& code)
    {
        if (luaL_dostring(L, code.c_str()) != 0) {
            std::string error = Lua::ValueText(L, -1);
            lua_pop(L, 1);
            return error;
        }
        return "";
    }

    LuaEngine lua{nullptr};
    lua_State* L = lua.GetState();
    std::unique_ptr<GameObject> object = std::make_unique<GameObject>("Idrazel");
    RigidBody* body = object->AddComponent<RigidBody>();
    BoxColliderComp* collider = object->AddComponent<BoxColliderComp>();
};

} // namespace

TEST_F(PhysicsLua, RigidBodyFlagsTakeAnyValueByItsTruth)
{
    EXPECT_EQ(Run("assert(body.Static == false and body.HasGravity == true and body.IsOnGround == false)"), "");
    EXPECT_EQ(Run("body.Static = 1; body.HasGravity = nil; body.IsOnGround = 'yes'"), "");
    EXPECT_TRUE(body->static_);
    EXPECT_FALSE(body->hasGravity_);
    EXPECT_TRUE(body->isOnGround_);
    EXPECT_EQ(Run("body:SetIsStatic(false); body:SetHasGravity(true); body:SetIsOnGround(false)"), "");
    EXPECT_FALSE(body->static_);
    EXPECT_TRUE(body->hasGravity_);
    EXPECT_FALSE(body->isOnGround_);
    EXPECT_EQ(Run("assert(body.Owner ~= nil)"), ""); // derived from Component
}

TEST_F(PhysicsLua, RigidBodyVelocityAndNormal)
{
    EXPECT_EQ(Run("body:SetVelocityX(3); body:SetVelocityY('-4')"), "");
    EXPECT_EQ(body->velocity_, glm::vec3(3, -4, 0));
    EXPECT_EQ(Run("local v = body.Velocity; v.X = 100; assert(body.Velocity.X == 3)"), ""); // a copy
    EXPECT_EQ(Run("body.Velocity = KestrinEngine.Vector3(1, 2, 3)"), "");
    EXPECT_EQ(body->velocity_, glm::vec3(1, 2, 3));
    EXPECT_EQ(Run("body:SetVelocity(KestrinEngine.Vector3(5, 6, 7))"), "");
    EXPECT_EQ(body->velocity_, glm::vec3(5, 6, 7));
    EXPECT_EQ(Run("body.Normal = KestrinEngine.Vector2(-1, 1); assert(body.Normal.X == -1)"), "");
    EXPECT_EQ(body->normal_, glm::vec2(-1, 1));
    EXPECT_NE(Run("body:SetVelocity(nil)").find("nil passed to reference"), std::string::npos);
    EXPECT_NE(Run("body:SetVelocityX('fast')"), "");
    EXPECT_EQ(body->velocity_, glm::vec3(5, 6, 7));
}

TEST_F(PhysicsLua, BoxColliderGhostMaterialAndScale)
{
    EXPECT_EQ(Run("assert(box.Ghost == false and box.Material == 1)"), "");
    EXPECT_EQ(Run("box.Ghost = 0; box.Material = 2"), ""); // 0 is true in Lua
    EXPECT_TRUE(collider->Ghost);
    EXPECT_EQ(collider->material_type, 2);
    EXPECT_NE(Run("box.Material = 'stone'"), "");
    EXPECT_EQ(collider->material_type, 2);

    EXPECT_EQ(Run("box:SetColliderScale(2, '3')"), "");
    EXPECT_EQ(collider->collider_scale_, glm::vec2(2, 3));
    EXPECT_NE(Run("box:SetColliderScale('wide', 1)"), "");
    EXPECT_EQ(Run("local s = box:GetColliderScale(); assert(s.X == 2 and s.Y == 3); s.X = 9"), "");
    EXPECT_EQ(collider->collider_scale_, glm::vec2(2, 3));
    collider->offset_from_obj = glm::vec3(1, 2, 3);
    EXPECT_EQ(Run("local o = box:GetOffset(); assert(o.X == 1 and o.Y == 2 and o.Z == 3)"), "");
}

TEST_F(PhysicsLua, HandlesToARemovedComponentRaise)
{
    object->RemoveComponentById(TypeId<RigidBody>::id);
    EXPECT_NE(Run("body:SetVelocityX(1)").find("object no longer exists"), std::string::npos);
    EXPECT_EQ(Run("box.Ghost = true"), "");
}
