// Step timings and the delta-time rule: a frame's duration in seconds, capped at 1/29 s.
#include "Core/FrameProfile.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;

TEST(FrameProfile, DurationIsCappedAtOneTwentyNinth)
{
    struct Case {
        std::int64_t ticks;
        double expected;
    };
    const Case cases[] = {
        {0, 0.0},
        {166667, static_cast<float>(166667) / 10000000.0f}, // a 60 Hz frame passes unchanged
        {344827, static_cast<float>(344827) / 10000000.0f}, // just under the cap
        {1000000, static_cast<double>(0.0344827585f)}, // 0.1 s
        {50000000, static_cast<double>(FrameProfile::MaxFrameDuration)}, // a five-second stall
    };
    for (const auto& c : cases) {
        FrameProfile profile;
        profile.BeginFrame(1000);
        EXPECT_EQ(profile.EndFrame(1000 + c.ticks), c.expected) << c.ticks;
        EXPECT_EQ(profile.frameDuration, c.expected) << c.ticks;
        EXPECT_EQ(profile.frameEnd, 1000 + c.ticks);
    }
}

TEST(FrameProfile, StepsAreTimedFromTheEndOfThePreviousStep)
{
    FrameProfile profile;
    profile.BeginFrame(0);
    profile.RecordStep("Input", 20000); // 2 ms
    profile.RecordStep("SDL", 20000); // nothing happened: still recorded
    profile.RecordStep("Logic Update", 70000);
    EXPECT_FLOAT_EQ(profile.stepTimes.at("Input"), 0.002f);
    EXPECT_FLOAT_EQ(profile.stepTimes.at("SDL"), 0.0f);
    EXPECT_FLOAT_EQ(profile.stepTimes.at("Logic Update"), 0.005f);

    // The next frame that uses this record replaces the values.
    profile.BeginFrame(100000);
    profile.RecordStep("Input", 110000);
    EXPECT_FLOAT_EQ(profile.stepTimes.at("Input"), 0.001f);
    EXPECT_EQ(profile.stepTimes.size(), 3u);
}
