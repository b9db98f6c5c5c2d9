// The easing curves shared by the camera fades, the grappling rope and the scripts' Tween table: curve 0 is
// linear, 1-4 ease in (quadratic to quintic), 5-8 ease out, 9-12 ease in and out. Each runs from 0 at t = 0
// to 1 at t = 1; t is not clamped. Any other curve number gives 0. Pure; callable from any thread.
#pragma once

namespace KestrinEngine {

enum EaseCurve : unsigned int {
    Linear = 0,
    EaseInQuadratic,
    EaseInCubic,
    EaseInQuartic,
    EaseInQuintic,
    EaseOutQuadratic,
    EaseOutCubic,
    EaseOutQuartic,
    EaseOutQuintic,
    EaseInOutQuadratic,
    EaseInOutCubic,
    EaseInOutQuartic,
    EaseInOutQuintic,
    EaseCurveCount
};

float Ease(unsigned int curve, float t);

} // namespace KestrinEngine
