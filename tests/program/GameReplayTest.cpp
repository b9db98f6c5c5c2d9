// Replays under the fixed frame time (KESTRIN_FIXED_FRAME_TIME): two runs of one recording in the first level
// go through the same player positions frame by frame, however fast the machine runs them.
#include "Core/Keycodes.h"
#include "support/GameSession.h"
#include "support/ProgramRunner.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

using namespace KestrinTest;
namespace Keycodes = KestrinEngine::Input::Keycodes;

namespace {

// A run renders every frame on llvmpipe; under the sanitizers on a loaded machine that takes minutes.
constexpr ProgramRunner::Duration RunLimit = std::chrono::minutes(8);

std::vector<ProbeSample> PlayRecording(const InputScript& input, int frames)
{
    ProgramRunner runner("");
    PrepareGame(runner);
    AddPlayerProbe(runner);
    input.Write(runner.WorkingFolder() / "run.input");
    runner.SetEnvironment("KESTRIN_QUIT_AFTER_FRAMES", std::to_string(frames));
    // A level's frame on llvmpipe can take more than a second on a loaded machine: the limit is generous.
    const ProgramResult result = runner.Run({"-windowed", "-load=Green Hill Zone", "-playback", "run.input"}, RunLimit);
    EXPECT_TRUE(result.exited) << "signal " << result.signal;
    EXPECT_EQ(result.exitCode, 0) << runner.Output() << runner.Errors();
    return ProbeSamples(runner.Output());
}

} // namespace

// Two runs, one after the other, of 141 frames of "Green Hill Zone" through the software renderer.
TEST(GameReplay, ARecordingPlaysBackFrameExactUnderTheFixedFrameTime)
{
    InputScript input;
    input.Hold(20).Hold(30, {Keycodes::D}).Hold(1, {Keycodes::D, Keycodes::Space}).Hold(40, {Keycodes::D}).Hold(40);
    const int frames = input.Frames() + 10;
    const std::vector<ProbeSample> first = PlayRecording(input, frames);
    const std::vector<ProbeSample> second = PlayRecording(input, frames);
    ASSERT_GT(first.size(), static_cast<std::size_t>(input.Frames())) << "the player's level ran every frame";
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].frame, second[i].frame);
        EXPECT_EQ(first[i].x, second[i].x) << "frame " << first[i].frame;
        EXPECT_EQ(first[i].y, second[i].y) << "frame " << first[i].frame;
    }
    // The recording moved the player: it ran right and jumped.
    EXPECT_GT(first.back().x, first.front().x + 40.0f);
    float highest = first.front().y;
    for (const ProbeSample& sample : first)
        highest = std::max(highest, sample.y);
    EXPECT_GT(highest, first.front().y + 10.0f);
}
