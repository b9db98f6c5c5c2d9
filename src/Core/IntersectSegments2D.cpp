// IntersectSegments2D: the perp-product test, with the parallel and degenerate cases handled apart.
#include "Core/IntersectSegments2D.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <utility>

namespace KestrinEngine {

namespace {

constexpr double parallelLimit = 1e-8;

double Perp(const glm::vec3& a, const glm::vec3& b)
{
    return static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
}

bool Between(float value, float a, float b)
{
    return (a <= value && value <= b) || (b <= value && value <= a);
}

// A point on the line of a segment lies in it when it is within the segment's extent; a vertical segment is
// measured in y.
bool LiesIn(const glm::vec3& point, const Segment& segment)
{
    if (segment.p0.x != segment.p1.x)
        return Between(point.x, segment.p0.x, segment.p1.x);
    return Between(point.y, segment.p0.y, segment.p1.y);
}

int IntersectParallel(const Segment& s1, const Segment& s2, const glm::vec3& u, const glm::vec3& v, const glm::vec3& w,
                      glm::vec3* i0, glm::vec3* i1)
{
    if (Perp(u, w) != 0.0 || Perp(v, w) != 0.0)
        return 0;
    const float du = glm::dot(u, u);
    const float dv = glm::dot(v, v);
    if (du == 0.0f && dv == 0.0f) {
        if (s1.p0 != s2.p0)
            return 0;
        *i0 = s1.p0;
        return 1;
    }
    if (du == 0.0f) {
        if (!LiesIn(s1.p0, s2))
            return 0;
        *i0 = s1.p0;
        return 1;
    }
    if (dv == 0.0f) {
        if (!LiesIn(s2.p0, s1))
            return 0;
        *i0 = s2.p0;
        return 1;
    }
    // Collinear: where the ends of s1 fall along s2, as fractions of s2.
    const glm::vec3 w2 = s1.p1 - s2.p0;
    float t0 = 0.0f;
    float t1 = 0.0f;
    if (v.x != 0.0f) {
        t0 = w.x / v.x;
        t1 = w2.x / v.x;
    } else {
        t0 = w.y / v.y;
        t1 = w2.y / v.y;
    }
    if (t0 > t1)
        std::swap(t0, t1);
    if (t0 > 1.0f || t1 < 0.0f)
        return 0;
    t0 = t0 < 0.0f ? 0.0f : t0;
    t1 = t1 > 1.0f ? 1.0f : t1;
    *i0 = s2.p0 + t0 * v;
    if (t0 == t1)
        return 1;
    *i1 = s2.p0 + t1 * v;
    return 2;
}

} // namespace

int IntersectSegments2D(const Segment& s1, const Segment& s2, glm::vec3* i0, glm::vec3* i1)
{
    const glm::vec3 u = s1.p1 - s1.p0;
    const glm::vec3 v = s2.p1 - s2.p0;
    const glm::vec3 w = s1.p0 - s2.p0;
    const double d = Perp(u, v);
    if (std::isnan(d))
        return 0;
    if (std::fabs(d) < parallelLimit)
        return IntersectParallel(s1, s2, u, v, w, i0, i1);
    const double sI = Perp(v, w) / d;
    if (!(sI >= 0.0 && sI <= 1.0))
        return 0;
    const double tI = Perp(u, w) / d;
    if (!(tI >= 0.0 && tI <= 1.0))
        return 0;
    *i0 = s1.p0 + static_cast<float>(sI) * u;
    return 1;
}

} // namespace KestrinEngine
