// SpineSlotGeometry: slot quads and meshes from a posed skeleton.
#include "Graphics/SpineSlotGeometry.h"

#include "Platform/Skeleton/SpineSkeletonInstance.h"

namespace KestrinEngine {

// Walks the draw order once and turns the region and mesh attachments it meets into separate
// vertex and index lists. Region corners are transformed by the bone here, while mesh vertices
// come from ComputeWorldVertices through a stack buffer that is reused from slot to slot. Bone
// values are read as they stand, so the skeleton must be posed before the call.
std::vector<SpineSlotGeometry> SpineSlotGeometry::Build(spine::Skeleton& skeleton, float z)
{
    std::vector<SpineSlotGeometry> slots;
    float worldVertices[MaxMeshVertices * 2];
    for (spine::Slot* slot : skeleton.GetDrawOrder()) {
        const spine::Attachment* attachment = slot->GetAttachment();
        if (!attachment)
            continue;
        if (attachment->GetType() == spine::AttachmentType::Region) {
            const auto& region = static_cast<const spine::RegionAttachment&>(*attachment);
            const spine::Bone& bone = slot->GetBone();
            const float* offsets = region.GetOffsets();
            const float* uvs = region.GetUVs();
            SpineSlotGeometry quad;
            for (int corner = 0; corner < 4; ++corner) {
                // The bone's 2x2 matrix turns and scales the corner offset, then the bone and
                // skeleton positions move it. With a = 2, b = 0, worldX = 10 and skeleton.x = 5,
                // an offset of (3, 1) gives x = 6 + 0 + 10 + 5 = 21.
                const float ox = offsets[corner * 2];
                const float oy = offsets[corner * 2 + 1];
                quad.vertices.insert(quad.vertices.end(), {ox * bone.a + oy * bone.b + bone.worldX + skeleton.x,
                                                           ox * bone.c + oy * bone.d + bone.worldY + skeleton.y, z,
                                                           uvs[corner * 2], uvs[corner * 2 + 1]});
            }
            // The corner order of the engine's unit quad.
            quad.indices = {3, 1, 0, 1, 2, 3};
            slots.push_back(std::move(quad));
        } else if (attachment->GetType() == spine::AttachmentType::Mesh) {
            const auto& mesh = static_cast<const spine::MeshAttachment&>(*attachment);
            const int count = mesh.GetVertexCount();
            // This test must come before ComputeWorldVertices, which fills count * 2 floats of the
            // fixed buffer.
            if (count > MaxMeshVertices)
                continue;
            mesh.ComputeWorldVertices(*slot, 0, count * 2, worldVertices);
            const std::vector<float>& uvs = mesh.GetUVs();
            SpineSlotGeometry geometry;
            geometry.vertices.reserve(static_cast<std::size_t>(count) * 5);
            for (int k = 0; k < count; ++k) {
                const std::size_t uv = static_cast<std::size_t>(k) * 2;
                // Vertex k = 2 takes its uv from elements 4 and 5; a coordinate beyond the end of
                // the uv list becomes 0.
                geometry.vertices.insert(geometry.vertices.end(),
                                         {worldVertices[k * 2], worldVertices[k * 2 + 1], z,
                                          uv < uvs.size() ? uvs[uv] : 0.0f, uv + 1 < uvs.size() ? uvs[uv + 1] : 0.0f});
            }
            geometry.indices = mesh.triangles;
            slots.push_back(std::move(geometry));
        }
        // Attachments of other types also reach this line, so a region, another type and a mesh
        // starting at z = 0 give two entries, at 0 and 0.1.
        z += DepthStep;
    }
    return slots;
}

} // namespace KestrinEngine
