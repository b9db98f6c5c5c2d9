// IntersectSegments2D: where two segments of the plane meet. Points are vec3, but only x and y take part in
// the tests; the depth of a crossing point is interpolated along the first segment. Used by the grappling
// hook's cast and by anything else that needs a segment test against box edges.
#pragma once

#include <glm/vec3.hpp>

namespace KestrinEngine {

struct Segment {
    glm::vec3 p0;
    glm::vec3 p1;
};

// 0 when the segments do not meet; 1 with the meeting point in `i0`; 2 when they overlap along a common line,
// the shared piece running from `i0` to `i1`. Outputs not named by the count are left as they were. Segments
// with a coordinate that is not a number meet nothing.
int IntersectSegments2D(const Segment& s1, const Segment& s2, glm::vec3* i0, glm::vec3* i1);

} // namespace KestrinEngine
