// The Lua classes RigidBody and BoxColliderComp on real components, bound by the engine's binding step.
#include "Components/BoxColliderComp.h"
#include "Components/RigidBody.h"
#include "Core/GameObject.h"
#include "support/LuaTestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;

namespace {

// Checks the script side of the two components by running Lua snippets against globals that point
// at live C++ objects, then reading the C++ fields directly. An empty string from Run means the
// snippet succeeded, asserts included; otherwise it returns the error text. Values go both ways,
// so a setter is checked in C++ and a getter inside Lua.
class PhysicsLua : public testing::Test {
protected:
    void SetUp() override
    {
        lua.BindComponentClasses<RigidBody, BoxColliderComp>();
        lua.SetGlobal("body", body);
        lua.SetGlobal("box", collider);
    }

    KestrinTest::LuaTestState lua;
    // The initialisers run top down, so the object must stand above the components it creates.
    // Destruction runs the other way, and the object goes before the Lua state.
    std::unique_ptr<GameObject> object = std::make_unique<GameObject>("Idrazel");
    RigidBody* body = object->AddComponent<RigidBody>();
    BoxColliderComp* collider = object->AddComponent<BoxColliderComp>();
};

} // namespace

TEST_F(PhysicsLua, RigidBodyFlagsTakeAnyValueByItsTruth)
{
    EXPECT_EQ(lua.Run("assert(body.Static == false and body.HasGravity == true and body.IsOnGround == false)"), "");
    // Conversion follows Lua truth, not type: 1 and 'yes' become true, nil becomes false.
    EXPECT_EQ(lua.Run("body.Static = 1; body.HasGravity = nil; body.IsOnGround = 'yes'"), "");
    EXPECT_TRUE(body->static_);
    EXPECT_FALSE(body->hasGravity_);
    EXPECT_TRUE(body->isOnGround_);
    EXPECT_EQ(lua.Run("body:SetIsStatic(false); body:SetHasGravity(true); body:SetIsOnGround(false)"), "");
    EXPECT_FALSE(body->static_);
    EXPECT_TRUE(body->hasGravity_);
    EXPECT_FALSE(body->isOnGround_);
    EXPECT_EQ(lua.Run("assert(body.Owner ~= nil)"), ""); // derived from Component
}

TEST_F(PhysicsLua, RigidBodyVelocityAndNormal)
{
    // A numeric string is converted, so '-4' gives -4; z keeps its 0.
    EXPECT_EQ(lua.Run("body:SetVelocityX(3); body:SetVelocityY('-4')"), "");
    EXPECT_EQ(body->velocity_, glm::vec3(3, -4, 0));
    EXPECT_EQ(lua.Run("local v = body.Velocity; v.X = 100; assert(body.Velocity.X == 3)"), ""); // a copy
    EXPECT_EQ(lua.Run("body.Velocity = KestrinEngine.Vector3(1, 2, 3)"), "");
    EXPECT_EQ(body->velocity_, glm::vec3(1, 2, 3));
    EXPECT_EQ(lua.Run("body:SetVelocity(KestrinEngine.Vector3(5, 6, 7))"), "");
    EXPECT_EQ(body->velocity_, glm::vec3(5, 6, 7));
    EXPECT_EQ(lua.Run("body.Normal = KestrinEngine.Vector2(-1, 1); assert(body.Normal.X == -1)"), "");
    EXPECT_EQ(body->normal_, glm::vec2(-1, 1));
    EXPECT_NE(lua.Run("body:SetVelocity(nil)").find("nil passed to reference"), std::string::npos);
    EXPECT_NE(lua.Run("body:SetVelocityX('fast')"), "");
    // Neither refused call left a partial change: the velocity is still the last one accepted.
    EXPECT_EQ(body->velocity_, glm::vec3(5, 6, 7));
}

TEST_F(PhysicsLua, BoxColliderGhostMaterialAndScale)
{
    EXPECT_EQ(lua.Run("assert(box.Ghost == false and box.Material == 1)"), "");
    EXPECT_EQ(lua.Run("box.Ghost = 0; box.Material = 2"), ""); // 0 is true in Lua
    EXPECT_TRUE(collider->Ghost);
    EXPECT_EQ(collider->material_type, 2);
    // Unlike Ghost, Material needs a number, so text raises an error and the 2 stays.
    EXPECT_NE(lua.Run("box.Material = 'stone'"), "");
    EXPECT_EQ(collider->material_type, 2);

    EXPECT_EQ(lua.Run("box:SetColliderScale(2, '3')"), "");
    EXPECT_EQ(collider->collider_scale_, glm::vec2(2, 3));
    EXPECT_NE(lua.Run("box:SetColliderScale('wide', 1)"), "");
    EXPECT_EQ(lua.Run("local s = box:GetColliderScale(); assert(s.X == 2 and s.Y == 3); s.X = 9"), "");
    EXPECT_EQ(collider->collider_scale_, glm::vec2(2, 3));
    collider->offset_from_obj = glm::vec3(1, 2, 3);
    EXPECT_EQ(lua.Run("local o = box:GetOffset(); assert(o.X == 1 and o.Y == 2 and o.Z == 3)"), "");
}

TEST_F(PhysicsLua, HandlesToARemovedComponentRaise)
{
    object->RemoveComponentById(TypeId<RigidBody>::id);
    // The Lua global outlives the component and raises an error when used. The C++ pointer body
    // dangles from here on, so only the collider is used afterwards.
    EXPECT_NE(lua.Run("body:SetVelocityX(1)").find("object no longer exists"), std::string::npos);
    EXPECT_EQ(lua.Run("box.Ghost = true"), "");
}
