// FrameProfile: the timings of one frame, by step name. The frame loop keeps one for the running frame and
// one for the previous frame; DebugDraw carries a copy of the previous one to the overlay.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace KestrinEngine {

struct FrameProfile {
    // Step name ("Input", "SDL", "Logic Update", ...) to that step's duration in seconds.
    std::map<std::string, float> stepTimes;
    // Clock readings in 100-nanosecond ticks.
    std::int64_t stepStart = 0;
    std::int64_t frameStart = 0;
    std::int64_t frameEnd = 0;
    // The frame's duration in seconds, capped.
    double frameDuration = 0.0;
};

} // namespace KestrinEngine
