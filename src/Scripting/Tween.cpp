// Tween: the blends.
#include "Scripting/Tween.h"

#include "Core/Ease.h"

namespace KestrinEngine {

namespace {

// Negative curve numbers are unknown curves like any other: they wrap to numbers Ease does not know.
float EaseOf(int curve, float t)
{
    return Ease(static_cast<unsigned int>(curve), t);
}

template <typename V>
V Blend(int curve, const V& a, const V& b, float t)
{
    const float e = EaseOf(curve, t);
    return a * (1.0f - e) + b * e;
}

} // namespace

float Tween::Float(int curve, float a, float b, float t)
{
    return Blend(curve, a, b, t);
}

glm::vec2 Tween::Vector2(int curve, const glm::vec2& a, const glm::vec2& b, float t)
{
    return Blend(curve, a, b, t);
}

glm::vec3 Tween::Vector3(int curve, const glm::vec3& a, const glm::vec3& b, float t)
{
    return Blend(curve, a, b, t);
}

glm::vec4 Tween::Vector4(int curve, const glm::vec4& a, const glm::vec4& b, float t)
{
    return Blend(curve, a, b, t);
}

} // namespace KestrinEngine
