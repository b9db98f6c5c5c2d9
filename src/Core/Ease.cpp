// The easing curves.
#include "Core/Ease.h"

namespace KestrinEngine {

float Ease(unsigned int curve, float t)
{
    const float u = t - 1.0f;
    switch (curve) {
    case Linear: return t;
    case EaseInQuadratic: return t * t;
    case EaseInCubic: return t * t * t;
    case EaseInQuartic: return t * t * t * t;
    case EaseInQuintic: return t * t * t * t * t;
    case EaseOutQuadratic: return (2.0f - t) * t;
    case EaseOutCubic: return u * u * u + 1.0f;
    case EaseOutQuartic: return 1.0f - u * u * u * u;
    case EaseOutQuintic: return u * u * u * u * u + 1.0f;
    case EaseInOutQuadratic: return t < 0.5f ? 2.0f * t * t : (4.0f - 2.0f * t) * t - 1.0f;
    // The second half equals 4u³ + 1; at t = 0.5 both halves give 0.5, so the curve has no jump.
    case EaseInOutCubic: return t < 0.5f ? 4.0f * t * t * t : u * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
    case EaseInOutQuartic: return t < 0.5f ? 8.0f * t * t * t * t : 1.0f - 8.0f * u * u * u * u;
    case EaseInOutQuintic: return t < 0.5f ? 16.0f * t * t * t * t * t : 16.0f * u * u * u * u * u + 1.0f;
    default: return 0.0f;
    }
}

} // namespace KestrinEngine
