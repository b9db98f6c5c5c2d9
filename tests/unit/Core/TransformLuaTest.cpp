// The Lua classes Component and Transform, on real objects.
#include "Core/GameObject.h"
#include "Core/Transform.h"
#include "support/LuaTestState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;

namespace {

class TransformLua : public testing::Test {
protected:
    void SetUp() override
    {
        // The classes are bound before the transform is passed to Lua as the global t, which the
        // scripts use.
        lua.BindComponentClasses<Transform>();
        lua.SetGlobal("t", transform);
    }

    // Lua puts the position of the error in front of its message, so the tests compare only the
    // end. The size test comes first because the subtraction would wrap around for a shorter text.
    static bool EndsWith(const std::string& text, const std::string& end)
    {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    }

    KestrinTest::LuaTestState lua;
    std::unique_ptr<GameObject> object = std::make_unique<GameObject>("Mover");
    // Points into object and is initialised from it, so it must stay declared after it, and it
    // dangles once object is reset.
    Transform* transform = object->GetComponent<Transform>();
};

} // namespace

TEST_F(TransformLua, TranslationIsACopyUntilAssigned)
{
    // Run returns the error text, or an empty string on success. Changing p alters only the
    // script's copy, so the transform stays at zero.
    EXPECT_EQ(lua.Run("local p = t.Translation; p.X = 5"), "");
    EXPECT_EQ(transform->GetTranslation(), glm::vec3(0));
    EXPECT_EQ(lua.Run("t.Translation = KestrinEngine.Vector3(1, 2, 3)"), "");
    EXPECT_EQ(transform->GetTranslation(), glm::vec3(1, 2, 3));
    // Translate adds and returns the new position: (1, 2, 3) + (1, 1, 1) = (2, 3, 4).
    EXPECT_EQ(lua.Run("local r = t:Translate(KestrinEngine.Vector3(1, 1, 1)); assert(r.X == 2 and r.Z == 4)"), "");
    EXPECT_EQ(lua.Run("t:SetX(9); t:SetY(8); t:SetZ(7)"), "");
    EXPECT_EQ(transform->GetTranslation(), glm::vec3(9, 8, 7));
}

TEST_F(TransformLua, RotationAndScale)
{
    EXPECT_EQ(lua.Run("t.Rotation = 1.5; assert(t:Rotate(0.5) == 2)"), "");
    EXPECT_FLOAT_EQ(transform->GetRotation(), 2.0f);
    EXPECT_EQ(lua.Run("t:SetRotation(0.25)"), "");
    EXPECT_FLOAT_EQ(transform->GetRotation(), 0.25f);

    EXPECT_EQ(lua.Run("assert(t.Scale.X == 1)"), "");
    EXPECT_TRUE(EndsWith(lua.Run("t.Scale.X = 3"), "no member named 'X'")); // a read-only reference
    EXPECT_EQ(lua.Run("t.Scale = KestrinEngine.Vector2(2, 3)"), "");
    EXPECT_EQ(transform->GetScale(), glm::vec2(2, 3));
    // ScaleBy adds, so (2, 3) becomes (3, 4); writing 10 to s.Y then reaches the transform itself
    // and leaves (3, 10).
    EXPECT_EQ(lua.Run("local s = t:ScaleBy(KestrinEngine.Vector2(1, 1)); s.Y = 10"), ""); // a writable reference
    EXPECT_EQ(transform->GetScale(), glm::vec2(3, 10));
    EXPECT_EQ(lua.Run("t:SetScaleX(4); t:SetScaleY(5)"), "");
    EXPECT_EQ(transform->GetScale(), glm::vec2(4, 5));
}

TEST_F(TransformLua, ComponentBaseAndArgumentErrors)
{
    EXPECT_EQ(lua.Run("assert(KestrinEngine.Transform ~= nil and KestrinEngine.Component ~= nil)"), "");
    EXPECT_EQ(lua.Run("assert(t.Space == nil)"), ""); // an unattached object has no space
    // Called with a dot instead of a colon, SetX gets the number 1 in the place of the object.
    EXPECT_NE(lua.Run("t.SetX(1)").find("Transform expected, got number"), std::string::npos);
    EXPECT_TRUE(EndsWith(lua.Run("t.Owner = nil"), "Owner must be a GameObject, not nil"));
    EXPECT_TRUE(EndsWith(lua.Run("t.Translation = nil"), "nil passed to reference"));
    EXPECT_TRUE(EndsWith(lua.Run("t.Bogus = 1"), "no member named 'Bogus'"));
}

TEST_F(TransformLua, HandlesOfADeletedObjectRaise)
{
    // Both are globals so that they outlast this chunk: scale refers into the transform, position
    // is a copy of its value.
    EXPECT_EQ(lua.Run("scale = t.Scale; position = t.Translation"), "");
    // Deletes the transform while Lua still holds handles to it. Each use of them must raise an
    // error instead of touching freed memory.
    object.reset();
    for (const char* code :
         {"local x = t.Translation", "t:SetX(1)", "t.Rotation = 1", "local x = scale.X", "local x = t.Owner"})
        EXPECT_TRUE(EndsWith(lua.Run(code), "object no longer exists")) << code;
    // The copied position does not depend on the object and stays readable.
    EXPECT_EQ(lua.Run("assert(position.X == 0)"), "");
}
