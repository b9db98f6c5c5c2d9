// Tween: the scripts' blends of a start value into an end value along one of the engine's easing curves
// (Core/Ease.h), for numbers and the three vector types. Stateless: a script calls it every frame with its
// own progress. Scripts see the functions in the global table `Tween` (wrap_Tween.cpp).
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct lua_State;

namespace KestrinEngine {

class Tween {
public:
    // a * (1 - e) + b * e with e = Ease(curve, t); t is not clamped, so values outside 0..1 extrapolate.
    // A curve number the engine does not know gives e = 0, so the result is a.
    static float Float(int curve, float a, float b, float t);
    static glm::vec2 Vector2(int curve, const glm::vec2& a, const glm::vec2& b, float t);
    static glm::vec3 Vector3(int curve, const glm::vec3& a, const glm::vec3& b, float t);
    static glm::vec4 Vector4(int curve, const glm::vec4& a, const glm::vec4& b, float t);

    // Registers the global table Tween with TweenVector4, TweenVector3, TweenVector2 and TweenFloat. The
    // vector types must be bound first.
    static void BindLua(lua_State* L);
};

} // namespace KestrinEngine
