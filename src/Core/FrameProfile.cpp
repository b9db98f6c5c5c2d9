// Frame timing over the steady clock.
#include "Core/FrameProfile.h"

#include <chrono>

namespace KestrinEngine {

// Turns steady-clock readings into step times and a capped frame duration. BeginFrame must come
// first, then RecordStep after each step, then EndFrame, because each reading given to RecordStep
// both closes one step and opens the next.
std::int64_t FrameProfile::Now()
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void FrameProfile::BeginFrame(std::int64_t now)
{
    frameStart = now;
    stepStart = now;
}

void FrameProfile::RecordStep(const std::string& name, std::int64_t now)
{
    stepTimes[name] = static_cast<float>(now - stepStart) / TicksPerSecond;
    stepStart = now;
}

double FrameProfile::EndFrame(std::int64_t now)
{
    frameEnd = now;
    // The subtraction is done in 64-bit integers, since a float cannot hold large clock readings
    // exactly. A difference of 400000 ticks gives 0.04 seconds, which is above 1/29 (about 0.0345)
    // and is cut to that.
    float seconds = static_cast<float>(frameEnd - frameStart) / TicksPerSecond;
    if (seconds > MaxFrameDuration)
        seconds = MaxFrameDuration;
    frameDuration = seconds;
    return frameDuration;
}

} // namespace KestrinEngine
