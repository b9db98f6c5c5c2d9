// IntersectSegments2D: crossings, misses, parallel and collinear pieces, points, and values that are not
// numbers.
#include "Core/IntersectSegments2D.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <limits>

using namespace KestrinEngine;

namespace {

// One call and what it must leave behind: the returned count, then the two output points. A point
// the call must not write is given as untouched.
struct IntersectCase {
    const char* name;
    Segment s1;
    Segment s2;
    int count;
    glm::vec3 i0;
    glm::vec3 i1;
};

// No segment in the table comes near this point, so an output that was written by mistake differs
// from it by far more than the tolerance.
const glm::vec3 untouched(-7.0f, -7.0f, -7.0f);

} // namespace

TEST(IntersectSegments2D, CountsAndPoints)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In the depth case the first segment reaches x = 1 after a quarter of its length, so z is 8 /
    // 4 = 2 and the second segment's z is ignored. When both segments are points, depth does
    // count: equal x and y with z 3 and 0 give no hit. The ends of an overlap come in the first
    // segment's direction, so reversing it gives 3 before 2.
    const IntersectCase cases[] = {
        {"crossing", {{-1, 0, 0}, {1, 0, 0}}, {{0, -1, 0}, {0, 1, 0}}, 1, {0, 0, 0}, untouched},
        {"depth follows the first segment", {{0, 0, 0}, {4, 0, 8}}, {{1, -1, 0}, {1, 1, 0}}, 1, {1, 0, 2}, untouched},
        {"end touching an end", {{0, 0, 0}, {1, 1, 0}}, {{1, 1, 0}, {2, 0, 0}}, 1, {1, 1, 0}, untouched},
        {"short of the other", {{0, 0, 0}, {0.9f, 0, 0}}, {{1, -1, 0}, {1, 1, 0}}, 0, untouched, untouched},
        {"beside the other", {{0, 0, 0}, {2, 0, 0}}, {{1, 0.5f, 0}, {1, 2, 0}}, 0, untouched, untouched},
        {"parallel apart", {{0, 0, 0}, {2, 0, 0}}, {{0, 1, 0}, {2, 1, 0}}, 0, untouched, untouched},
        {"collinear overlap", {{0, 0, 0}, {3, 0, 0}}, {{2, 0, 0}, {5, 0, 0}}, 2, {2, 0, 0}, {3, 0, 0}},
        {"collinear overlap reversed", {{3, 0, 0}, {0, 0, 0}}, {{5, 0, 0}, {2, 0, 0}}, 2, {3, 0, 0}, {2, 0, 0}},
        {"collinear vertical", {{0, 0, 0}, {0, 4, 0}}, {{0, 1, 0}, {0, 2, 0}}, 2, {0, 1, 0}, {0, 2, 0}},
        {"collinear end to end", {{0, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {2, 0, 0}}, 1, {1, 0, 0}, untouched},
        {"collinear apart", {{0, 0, 0}, {1, 0, 0}}, {{2, 0, 0}, {3, 0, 0}}, 0, untouched, untouched},
        {"two equal points", {{1, 2, 3}, {1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}}, 1, {1, 2, 3}, untouched},
        {"two points apart in depth", {{1, 2, 3}, {1, 2, 3}}, {{1, 2, 0}, {1, 2, 0}}, 0, untouched, untouched},
        {"point on a segment", {{1, 0, 0}, {1, 0, 0}}, {{0, 0, 0}, {2, 0, 0}}, 1, {1, 0, 0}, untouched},
        {"point on a vertical segment", {{0, 1, 0}, {0, 1, 0}}, {{0, 2, 0}, {0, 0, 0}}, 1, {0, 1, 0}, untouched},
        {"point past a vertical segment", {{0, 3, 0}, {0, 3, 0}}, {{0, 2, 0}, {0, 0, 0}}, 0, untouched, untouched},
        {"segment through a point", {{0, -1, 0}, {0, 1, 0}}, {{0, 0, 0}, {0, 0, 0}}, 1, {0, 0, 0}, untouched},
        {"point off the line", {{1, 1, 0}, {1, 1, 0}}, {{0, 0, 0}, {2, 0, 0}}, 0, untouched, untouched},
        {"not a number", {{0, 0, 0}, {nan, nan, 0}}, {{1, -1, 0}, {1, 1, 0}}, 0, untouched, untouched},
    };
    for (const IntersectCase& c : cases) {
        // Both outputs are reset for each case, otherwise a point from the case before could pass
        // for a fresh result.
        glm::vec3 i0 = untouched;
        glm::vec3 i1 = untouched;
        EXPECT_EQ(IntersectSegments2D(c.s1, c.s2, &i0, &i1), c.count) << c.name;
        // A NaN written to an output fails here as well, because a comparison with NaN is false.
        EXPECT_LT(glm::distance(i0, c.i0), 1e-5f) << c.name;
        EXPECT_LT(glm::distance(i1, c.i1), 1e-5f) << c.name;
    }
}
