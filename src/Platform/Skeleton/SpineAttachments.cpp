// Attachment geometry: region corners, mesh uvs and world vertices.
#include "Platform/Skeleton/SpineAttachments.h"

#include "Platform/Skeleton/SpineAtlas.h"
#include "Platform/Skeleton/SpineMath.h"
#include "Platform/Skeleton/SpineSkeletonInstance.h"

#include <cmath>

namespace KestrinEngine::spine {

namespace {
enum Corner {
    BottomLeft = 0,
    UpperLeft = 2,
    UpperRight = 4,
    BottomRight = 6
};

void SetPair(float* pairs, int corner, float first, float second)
{
    pairs[corner] = first;
    pairs[corner + 1] = second;
}
} // namespace

void RegionAttachment::SetRegion(const AtlasRegion& region)
{
    if (region.rotate) {
        // Stored turned clockwise: the image's upper-left corner lies at the footprint's upper-right.
        SetPair(uvs_, BottomLeft, region.u, region.v);
        SetPair(uvs_, UpperLeft, region.u2, region.v);
        SetPair(uvs_, UpperRight, region.u2, region.v2);
        SetPair(uvs_, BottomRight, region.u, region.v2);
    } else {
        SetPair(uvs_, BottomLeft, region.u, region.v2);
        SetPair(uvs_, UpperLeft, region.u, region.v);
        SetPair(uvs_, UpperRight, region.u2, region.v);
        SetPair(uvs_, BottomRight, region.u2, region.v2);
    }
    regionOffsetX_ = static_cast<float>(region.offsetX);
    regionOffsetY_ = static_cast<float>(region.offsetY);
    regionWidth_ = static_cast<float>(region.width);
    regionHeight_ = static_cast<float>(region.height);
    regionOriginalWidth_ = static_cast<float>(region.originalWidth);
    regionOriginalHeight_ = static_cast<float>(region.originalHeight);
}

void RegionAttachment::UpdateOffset()
{
    const float originalWidth = regionOriginalWidth_ > 0.0f ? regionOriginalWidth_ : width;
    const float originalHeight = regionOriginalHeight_ > 0.0f ? regionOriginalHeight_ : height;
    const float packedWidth = regionOriginalWidth_ > 0.0f ? regionWidth_ : width;
    const float packedHeight = regionOriginalHeight_ > 0.0f ? regionHeight_ : height;
    const float regionScaleX = originalWidth != 0.0f ? width / originalWidth * scaleX : 0.0f;
    const float regionScaleY = originalHeight != 0.0f ? height / originalHeight * scaleY : 0.0f;
    const float left = -width / 2.0f * scaleX + regionOffsetX_ * regionScaleX;
    const float bottom = -height / 2.0f * scaleY + regionOffsetY_ * regionScaleY;
    const float right = left + packedWidth * regionScaleX;
    const float top = bottom + packedHeight * regionScaleY;
    const float cosine = std::cos(rotation * DegreesToRadians);
    const float sine = std::sin(rotation * DegreesToRadians);
    const auto place = [&](int corner, float px, float py) {
        SetPair(offsets_, corner, px * cosine - py * sine + x, px * sine + py * cosine + y);
    };
    place(BottomLeft, left, bottom);
    place(UpperLeft, left, top);
    place(UpperRight, right, top);
    place(BottomRight, right, bottom);
}

void VertexAttachment::ComputeWorldVertices(const Slot& slot, int start, int count, float* out) const
{
    const Bone& slotBone = slot.GetBone();
    Skeleton& skeleton = slotBone.GetSkeleton();
    const float skeletonX = skeleton.x;
    const float skeletonY = skeleton.y;
    const std::vector<float>& deform = slot.deform;
    if (bones.empty()) {
        const std::vector<float>& source = deform.size() == vertices.size() ? deform : vertices;
        for (int i = 0; i < count && start + i + 1 < static_cast<int>(source.size()); i += 2) {
            const float vx = source[static_cast<std::size_t>(start + i)];
            const float vy = source[static_cast<std::size_t>(start + i + 1)];
            out[i] = vx * slotBone.a + vy * slotBone.b + slotBone.worldX + skeletonX;
            out[i + 1] = vx * slotBone.c + vy * slotBone.d + slotBone.worldY + skeletonY;
        }
        return;
    }
    std::size_t v = 0;
    std::size_t skipped = 0;
    for (int i = 0; i < start && v < bones.size(); i += 2) {
        const std::size_t influences = static_cast<std::size_t>(bones[v]);
        v += influences + 1;
        skipped += influences;
    }
    std::size_t b = skipped * 3;
    std::size_t f = skipped * 2;
    const bool deformed = !deform.empty();
    auto& skeletonBones = skeleton.GetBones();
    for (int w = 0; w < count && v < bones.size(); w += 2) {
        const int influences = bones[v++];
        float wx = 0.0f;
        float wy = 0.0f;
        for (int k = 0; k < influences && v < bones.size() && b + 2 < vertices.size(); ++k, b += 3, f += 2) {
            const Bone& bone = *skeletonBones[static_cast<std::size_t>(bones[v++])];
            const float vx = vertices[b] + (deformed && f + 1 < deform.size() ? deform[f] : 0.0f);
            const float vy = vertices[b + 1] + (deformed && f + 1 < deform.size() ? deform[f + 1] : 0.0f);
            const float weight = vertices[b + 2];
            wx += (vx * bone.a + vy * bone.b + bone.worldX) * weight;
            wy += (vx * bone.c + vy * bone.d + bone.worldY) * weight;
        }
        out[w] = wx + skeletonX;
        out[w + 1] = wy + skeletonY;
    }
}

void MeshAttachment::SetRegion(const AtlasRegion& region)
{
    regionU_ = region.u;
    regionV_ = region.v;
    regionU2_ = region.u2;
    regionV2_ = region.v2;
    regionRotate_ = region.rotate;
}

void MeshAttachment::UpdateUVs()
{
    uvs_.resize(regionUVs.size());
    const float width = regionU2_ - regionU_;
    const float height = regionV2_ - regionV_;
    for (std::size_t i = 0; i + 1 < regionUVs.size(); i += 2) {
        const float ru = regionUVs[i];
        const float rv = regionUVs[i + 1];
        if (regionRotate_) {
            uvs_[i] = regionU_ + (1.0f - rv) * width;
            uvs_[i + 1] = regionV_ + ru * height;
        } else {
            uvs_[i] = regionU_ + ru * width;
            uvs_[i + 1] = regionV_ + rv * height;
        }
    }
}

} // namespace KestrinEngine::spine
