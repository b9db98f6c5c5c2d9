// The thirteen easing curves at their ends and midpoint, and the values the curves are known by.
#include "Core/Ease.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;

TEST(Ease, CurvesAtZeroHalfAndOne)
{
    struct Case {
        unsigned curve;
        float atHalf;
    };
    const Case cases[] = {
        {0, 0.5f},    {1, 0.25f},    {2, 0.125f}, {3, 0.0625f}, {4, 0.03125f}, {5, 0.75f}, {6, 0.875f},
        {7, 0.9375f}, {8, 0.96875f}, {9, 0.5f},   {10, 0.5f},   {11, 0.5f},    {12, 0.5f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Ease(c.curve, 0.0f), 0.0f) << "curve " << c.curve;
        EXPECT_FLOAT_EQ(Ease(c.curve, 0.5f), c.atHalf) << "curve " << c.curve;
        EXPECT_FLOAT_EQ(Ease(c.curve, 1.0f), 1.0f) << "curve " << c.curve;
    }
}

TEST(Ease, InOutHalvesMeetAndAreSymmetric)
{
    EXPECT_FLOAT_EQ(Ease(EaseInOutQuadratic, 0.25f), 0.125f);
    EXPECT_FLOAT_EQ(Ease(EaseInOutQuadratic, 0.75f), 0.875f);
    for (unsigned curve = EaseInOutQuadratic; curve <= EaseInOutQuintic; ++curve)
        for (float t : {0.1f, 0.3f, 0.45f})
            EXPECT_NEAR(Ease(curve, t) + Ease(curve, 1.0f - t), 1.0f, 1e-5f) << curve << " at " << t;
}

TEST(Ease, UnknownCurvesGiveZeroAndTIsNotClamped)
{
    for (float t : {0.0f, 0.5f, 1.0f, 3.0f}) {
        EXPECT_EQ(Ease(13, t), 0.0f);
        EXPECT_EQ(Ease(static_cast<unsigned>(-1), t), 0.0f);
    }
    EXPECT_FLOAT_EQ(Ease(EaseInQuadratic, 2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Ease(Linear, -0.5f), -0.5f);
}
