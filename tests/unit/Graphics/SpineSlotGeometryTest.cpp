// Slot geometry: which attachments give meshes, the depth steps between slots, and the mesh size limit.
#include "Graphics/SpineSlotGeometry.h"

#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineAtlas.h"
#include "Platform/Skeleton/SpineSkeletonInstance.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestrinEngine;

namespace {

std::string MeshJson(int vertexCount)
{
    std::string vertices;
    std::string uvs;
    for (int i = 0; i < vertexCount; ++i) {
        const std::string separator = i == 0 ? "" : ", ";
        vertices += separator + std::to_string(i) + ", 1";
        uvs += separator + "0.5, 0.5";
    }
    return R"({ "type": "mesh", "path": "r", "uvs": [)" + uvs + R"(], "triangles": [0, 1, 2], "vertices": [)" +
           vertices + "] }";
}

TEST(SpineSlotGeometry, MeshesOverTheLimitAreLeftOutAndOtherKindsOnlyStepTheDepth)
{
    const auto atlas = spine::Atlas::ReadText("page.png\nsize: 16, 16\nr\n  xy: 0, 0\n  size: 16, 16\n", "");
    const std::string json = R"({
        "bones": [ { "name": "root" }, { "name": "turned", "parent": "root", "x": 5, "rotation": 90 } ],
        "slots": [
            { "name": "big", "bone": "root", "attachment": "big" },
            { "name": "quad", "bone": "turned", "attachment": "r" },
            { "name": "limit", "bone": "root", "attachment": "limit" },
            { "name": "empty", "bone": "root" },
            { "name": "box", "bone": "root", "attachment": "box" },
            { "name": "last", "bone": "root", "attachment": "r" }
        ],
        "skins": { "default": {
            "big": { "big": )" +
                             MeshJson(SpineSlotGeometry::MaxMeshVertices + 1) + R"( },
            "quad": { "r": { "width": 2, "height": 4 } },
            "limit": { "limit": )" +
                             MeshJson(SpineSlotGeometry::MaxMeshVertices) + R"( },
            "box": { "box": { "type": "boundingbox", "vertexCount": 1, "vertices": [ 0, 0 ] } },
            "last": { "r": { "width": 2, "height": 2 } }
        } }
    })";
    spine::SkeletonJson reader(atlas.get());
    const auto data = reader.ReadSkeletonData(json);
    ASSERT_NE(data, nullptr) << reader.GetError();
    spine::Skeleton skeleton(*data);
    skeleton.UpdateWorldTransform();

    const std::vector<SpineSlotGeometry> slots = SpineSlotGeometry::Build(skeleton, 1.0f);
    ASSERT_EQ(slots.size(), 3u);
    // The 1,025-vertex mesh gives nothing and keeps the depth; the region after it is first, at 1.0.
    EXPECT_EQ(slots[0].vertices.size(), 20u);
    EXPECT_FLOAT_EQ(slots[0].vertices[2], 1.0f);
    EXPECT_EQ(slots[0].indices, (std::vector<unsigned>{3, 1, 0, 1, 2, 3}));
    // Bottom-left corner of a 2 x 4 quad on a bone turned a quarter: (-1, -2) becomes (5 + 2, -1).
    EXPECT_NEAR(slots[0].vertices[0], 7.0f, 1e-5f);
    EXPECT_NEAR(slots[0].vertices[1], -1.0f, 1e-5f);
    // The 1,024-vertex mesh is drawn at the next depth.
    EXPECT_EQ(slots[1].vertices.size(), 5u * SpineSlotGeometry::MaxMeshVertices);
    EXPECT_FLOAT_EQ(slots[1].vertices[2], 1.05f);
    EXPECT_FLOAT_EQ(slots[1].vertices[5 * 1023], 1023.0f);
    EXPECT_EQ(slots[1].indices, (std::vector<unsigned>{0, 1, 2}));
    // No step for the empty slot, one for the bounding box.
    EXPECT_NEAR(slots[2].vertices[2], 1.15f, 1e-5f);
}

} // namespace
