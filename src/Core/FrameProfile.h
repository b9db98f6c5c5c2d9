// The timings of one frame: how long each named step took, when the frame began and ended, and the
// frame's capped duration, which becomes the next frame's delta time. The frame loop keeps two records,
// the frame being run and the previous one, and hands the previous one to every DebugDraw record
// (Graphics/DrawEvents.h).
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace KestrinEngine {

struct FrameProfile {
    std::map<std::string, float> stepTimes; // step name -> seconds, in the last frame that used this record
    std::int64_t stepStart = 0; // clock reading at the start of the current step
    std::int64_t frameStart = 0; // clock reading at the start of the frame
    std::int64_t frameEnd = 0; // clock reading at the end of the frame
    double frameDuration = 0.0; // seconds, capped at MaxFrameDuration

    // The longest frame the game logic is told about: longer frames slow the game down instead of jumping.
    static constexpr float MaxFrameDuration = 1.0f / 29.0f;
    // Clock readings are in units of 100 nanoseconds.
    static constexpr float TicksPerSecond = 10000000.0f;

    // A monotonic clock reading in 100-nanosecond units.
    static std::int64_t Now();

    // Starts the frame and its first step at `now`.
    void BeginFrame(std::int64_t now);
    // Records the time since the previous step under `name` and starts the next step at `now`.
    void RecordStep(const std::string& name, std::int64_t now);
    // Ends the frame at `now` and returns its duration in seconds, capped at MaxFrameDuration.
    double EndFrame(std::int64_t now);
};

} // namespace KestrinEngine
