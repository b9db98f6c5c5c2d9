// Makes the attachments a skeleton file names, finding the regions of region and mesh attachments in an
// atlas. Without an atlas, or for a region the atlas lacks, those two kinds are not made (the reader skips
// them); the kinds without a texture are always made.
#pragma once

#include "Platform/Skeleton/SpineAttachments.h"

#include <memory>
#include <string>

namespace KestrinEngine::spine {

class Atlas;

class AtlasAttachmentLoader {
public:
    explicit AtlasAttachmentLoader(const Atlas* atlas) : atlas_(atlas) { }

    bool HasAtlas() const { return atlas_ != nullptr; }

    std::unique_ptr<RegionAttachment> NewRegionAttachment(const std::string& name, const std::string& path) const;
    std::unique_ptr<MeshAttachment> NewMeshAttachment(const std::string& name, const std::string& path) const;
    std::unique_ptr<BoundingBoxAttachment> NewBoundingBoxAttachment(const std::string& name) const;
    std::unique_ptr<PointAttachment> NewPointAttachment(const std::string& name) const;

private:
    const Atlas* atlas_;
};

} // namespace KestrinEngine::spine
