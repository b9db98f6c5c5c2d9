// The script table Tween: values along the easing curves, extrapolation, unknown curves, and the argument
// rules (strict numbers for TweenFloat, a lenient curve and refused nil vectors for the vector functions).
#include "Scripting/Tween.h"
#include "Core/Ease.h"
#include "Core/ScopedMessageSink.h"
#include "Game/GameBindings.h"
#include "Scripting/LuaEngine.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestrinEngine;

namespace {

class TweenTest : public ::testing::Test {
protected:
    TweenTest()
    {
        ScopedMessageSink streams;
        BindGameToLua(lua_);
        L_ = lua_.GetState();
    }

    // Runs the chunk; true when it ran, with its first result on the stack, or the error text in `error_`.
    bool Run(const std::string& chunk)
    {
        lua_settop(L_, 0);
        if (luaL_dostring(L_, chunk.c_str()) != 0) {
            error_ = lua_tostring(L_, -1);
            return false;
        }
        return true;
    }

    double Number(const std::string& expression)
    {
        EXPECT_TRUE(Run("return " + expression)) << error_;
        return lua_tonumber(L_, -1);
    }

    LuaEngine lua_{nullptr};
    lua_State* L_ = nullptr;
    std::string error_;
};

} // namespace

TEST_F(TweenTest, FloatValuesAlongTheCurves)
{
    struct Case {
        const char* call;
        double expected;
    };
    const Case cases[] = {
        {"Tween.TweenFloat(0, 10, 20, 0.25)", 12.5},
        {"Tween.TweenFloat(1, 10, 20, 0.5)", 12.5}, // 0.5 squared
        {"Tween.TweenFloat(4, 0, 32, 0.5)", 1.0}, // quintic in
        {"Tween.TweenFloat(5, 0, 4, 0.5)", 3.0}, // quadratic out: 1 - 0.25
        {"Tween.TweenFloat(9, 0, 8, 0.25)", 1.0}, // in-out, first half: 2 t^2
        {"Tween.TweenFloat(0, 0, 10, 1.5)", 15.0}, // not clamped
        {"Tween.TweenFloat(13, 7, 20, 0.5)", 7.0}, // unknown curve: the start value
        {"Tween.TweenFloat(-1, 7, 20, 0.5)", 7.0},
        {"Tween.TweenFloat(0.9, 10, 20, 0.25)", 12.5}, // the curve number is truncated
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Number(c.call), c.expected, 1e-5) << c.call;
}

TEST_F(TweenTest, VectorsBlendPerComponentIntoNewValues)
{
    ASSERT_TRUE(Run("local a = KestrinEngine.Vector2(0, 10) local b = KestrinEngine.Vector2(4, 20) "
                    "local r = Tween.TweenVector2(0, a, b, 0.5) return r.X, r.Y, a.X"))
        << error_;
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 1), 2.0f);
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 2), 15.0f);
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 3), 0.0f);

    ASSERT_TRUE(Run("local r = Tween.TweenVector3(1, KestrinEngine.Vector3(0, 0, 0), KestrinEngine.Vector3(4, 8, -4), "
                    "0.5) return r.X, r.Y, r.Z"))
        << error_;
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 1), 1.0f);
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 2), 2.0f);
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 3), -1.0f);

    ASSERT_TRUE(Run("local r = Tween.TweenVector4(0, KestrinEngine.Vector4(0, 0, 0, 1), "
                    "KestrinEngine.Vector4(1, 2, 3, 0), 0.25) return r.R, r.G, r.B, r.A"))
        << error_;
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 1), 0.25f);
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 2), 0.5f);
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 3), 0.75f);
    EXPECT_FLOAT_EQ(lua_tonumber(L_, 4), 0.75f);
}

TEST_F(TweenTest, ArgumentRules)
{
    // The vector functions take a curve that is not a number as linear; TweenFloat refuses it.
    EXPECT_NEAR(
        Number("Tween.TweenVector3('x', KestrinEngine.Vector3(0, 0, 0), KestrinEngine.Vector3(2, 4, 6), 0.5).Z"), 3.0,
        1e-6);
    EXPECT_FALSE(Run("return Tween.TweenFloat('x', 1, 2, 0.5)"));
    EXPECT_NE(error_.find("bad argument #1"), std::string::npos) << error_;

    struct Case {
        const char* chunk;
        const char* message;
    };
    const Case cases[] = {
        {"return Tween.TweenFloat(0, 1, 2)", "bad argument #4"},
        {"return Tween.TweenFloat('x', 'y', 2, 0.5)", "bad argument #2"}, // the highest bad one is reported
        {"return Tween.TweenVector2(0, nil, KestrinEngine.Vector2(1, 1), 0.5)", "nil passed to reference"},
        {"return Tween.TweenVector2(0, KestrinEngine.Vector2(1, 1), nil, 0.5)", "nil passed to reference"},
        {"return Tween.TweenVector2(0, KestrinEngine.Vector2(1, 1), KestrinEngine.Vector2(1, 1))", "bad argument #4"},
        {"return Tween.TweenVector2(0, nil, nil, 'late')", "bad argument #4"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Run(c.chunk)) << c.chunk;
        EXPECT_NE(error_.find(c.message), std::string::npos) << c.chunk << ": " << error_;
    }
    // A value of another type is refused by the binding layer's type check.
    EXPECT_FALSE(Run("return Tween.TweenVector2(0, KestrinEngine.Vector3(1, 1, 1), KestrinEngine.Vector2(1, 1), 0.5)"));
    EXPECT_FALSE(Run("return Tween.TweenVector4(0, 5, KestrinEngine.Vector4(1, 1, 1, 1), 0.5)"));
}

TEST_F(TweenTest, TheTableHoldsTheFourFunctions)
{
    EXPECT_TRUE(Run("assert(type(Tween.TweenFloat) == 'function' and type(Tween.TweenVector2) == 'function' and "
                    "type(Tween.TweenVector3) == 'function' and type(Tween.TweenVector4) == 'function')"))
        << error_;
    EXPECT_FLOAT_EQ(Tween::Float(EaseInCubic, 0.0f, 8.0f, 0.5f), 1.0f);
}
