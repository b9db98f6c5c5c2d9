// Angle helpers shared by the skeleton runtime's poses and timelines.
#pragma once

#include <cmath>

namespace KestrinEngine::spine {

inline constexpr float Pi = 3.14159265358979323846f;
inline constexpr float DegreesToRadians = Pi / 180.0f;
inline constexpr float RadiansToDegrees = 180.0f / Pi;

// The same angle in degrees within -180 .. 180: the shorter way round.
inline float WrapDegrees(float degrees)
{
    degrees = std::fmod(degrees, 360.0f);
    if (degrees > 180.0f)
        degrees -= 360.0f;
    else if (degrees < -180.0f)
        degrees += 360.0f;
    return degrees;
}

} // namespace KestrinEngine::spine
