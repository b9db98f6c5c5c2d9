// The attachments a skeleton's slots can show: textured regions, deformable meshes (with vertices weighted
// to several bones), bounding boxes, points, and the kinds the engine only steps over (paths, clipping).
// Attachments belong to the skeleton data and are shared by every skeleton instance made from it.
#pragma once

#include <string>
#include <vector>

namespace KestrinEngine::spine {

struct AtlasRegion;
class Slot;

enum class AttachmentType {
    Region,
    Mesh,
    BoundingBox,
    Point,
    Path,
    Clipping
};

class Attachment {
public:
    Attachment(std::string name, AttachmentType type) : name_(std::move(name)), type_(type) { }
    virtual ~Attachment() = default;

    const std::string& GetName() const { return name_; }
    AttachmentType GetType() const { return type_; }

private:
    std::string name_;
    AttachmentType type_;
};

// A rectangle of an atlas region placed relative to its slot's bone. Corners are kept in the order
// bottom-left, upper-left, upper-right, bottom-right: offsets_ holds (x, y) and uvs_ (u, v) for each.
class RegionAttachment : public Attachment {
public:
    explicit RegionAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Region) { }

    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float width = 32.0f;
    float height = 32.0f;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::string path;

    // Takes the region's uvs and its packing (size, original size, offsets) for UpdateOffset.
    void SetRegion(const AtlasRegion& region);
    // Recomputes the corner offsets from the placement and the region's packing.
    void UpdateOffset();

    const float* GetOffsets() const { return offsets_; }
    const float* GetUVs() const { return uvs_; }

private:
    float offsets_[8] = {};
    float uvs_[8] = {};
    float regionOffsetX_ = 0.0f;
    float regionOffsetY_ = 0.0f;
    float regionWidth_ = 0.0f;
    float regionHeight_ = 0.0f;
    float regionOriginalWidth_ = 0.0f;
    float regionOriginalHeight_ = 0.0f;
};

// Vertices bound to one bone (plain x, y pairs) or weighted to several. In the weighted form `bones` holds,
// per vertex, a count followed by that many bone indices, and `vertices` holds x, y, weight per influence.
class VertexAttachment : public Attachment {
public:
    using Attachment::Attachment;

    std::vector<int> bones;
    std::vector<float> vertices;
    int worldVerticesLength = 0; // 2 per vertex

    // Writes `count` world coordinates, starting at coordinate `start`, into out[0 ..]: the slot's deform
    // values take the place of (unweighted) or are added to (weighted) the setup vertices.
    void ComputeWorldVertices(const Slot& slot, int start, int count, float* out) const;
};

class MeshAttachment : public VertexAttachment {
public:
    explicit MeshAttachment(std::string name) : VertexAttachment(std::move(name), AttachmentType::Mesh) { }

    std::vector<float> regionUVs; // in the region, 0..1, v downwards
    std::vector<unsigned> triangles;
    int hullLength = 0;
    float width = 0.0f;
    float height = 0.0f;
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    std::string path;
    // A linked mesh shares its parent's geometry; a deform keyed on the parent applies to it when inheritDeform.
    const MeshAttachment* parentMesh = nullptr;
    bool inheritDeform = true;

    void SetRegion(const AtlasRegion& region);
    // Maps regionUVs onto the region's place on its page (turned regions included).
    void UpdateUVs();
    const std::vector<float>& GetUVs() const { return uvs_; }
    int GetVertexCount() const { return worldVerticesLength / 2; }
    // True when a deform keyed on `keyed` moves this mesh.
    bool AppliesDeform(const Attachment* keyed) const
    {
        return keyed == this || (inheritDeform && keyed == parentMesh);
    }

private:
    std::vector<float> uvs_;
    float regionU_ = 0.0f;
    float regionV_ = 0.0f;
    float regionU2_ = 1.0f;
    float regionV2_ = 1.0f;
    bool regionRotate_ = false;
};

class BoundingBoxAttachment : public VertexAttachment {
public:
    explicit BoundingBoxAttachment(std::string name)
        : VertexAttachment(std::move(name), AttachmentType::BoundingBox) { }
};

class PointAttachment : public Attachment {
public:
    explicit PointAttachment(std::string name) : Attachment(std::move(name), AttachmentType::Point) { }

    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
};

} // namespace KestrinEngine::spine
