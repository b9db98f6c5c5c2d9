// SpineSlotGeometry: the vertex and index data of one drawn slot of a posed skeleton, and the walk over the
// skeleton's draw order that makes them. Each slot showing a region or a mesh gives one entry with its
// vertices (x, y, z, u, v) in skeleton space at its own depth; the depth grows by DepthStep after every slot
// that shows any attachment, except mesh attachments left out for having more than MaxMeshVertices vertices.
#pragma once

#include <vector>

namespace KestrinEngine {

namespace spine {
class Skeleton;
}

struct SpineSlotGeometry {
    static constexpr int MaxMeshVertices = 1024;
    static constexpr float DepthStep = 0.05f;

    std::vector<float> vertices; // five floats per vertex
    std::vector<unsigned> indices;

    // The geometry of every drawn slot in draw order, the first at depth `z`.
    static std::vector<SpineSlotGeometry> Build(spine::Skeleton& skeleton, float z);
};

} // namespace KestrinEngine
