// Attachments over the regions of an atlas.
#include "Platform/Skeleton/AtlasAttachmentLoader.h"

#include "Platform/Skeleton/SpineAtlas.h"

namespace KestrinEngine::spine {

// Creates attachment objects for the skeleton reader, which fills in their geometry afterwards.
// Region and mesh attachments are looked up in the atlas by `path`, while `name` only names the
// new object; a failed lookup returns null before anything is created. Bounding boxes and points
// need no lookup.
std::unique_ptr<RegionAttachment> AtlasAttachmentLoader::NewRegionAttachment(const std::string& name,
                                                                             const std::string& path) const
{
    const AtlasRegion* region = atlas_ ? atlas_->FindRegion(path) : nullptr;
    if (!region)
        return nullptr;
    auto attachment = std::make_unique<RegionAttachment>(name);
    attachment->path = path;
    attachment->SetRegion(*region);
    return attachment;
}

std::unique_ptr<MeshAttachment> AtlasAttachmentLoader::NewMeshAttachment(const std::string& name,
                                                                         const std::string& path) const
{
    // A loader without an atlas takes the same null path as an unknown region; callers tell the
    // two apart with HasAtlas.
    const AtlasRegion* region = atlas_ ? atlas_->FindRegion(path) : nullptr;
    if (!region)
        return nullptr;
    auto attachment = std::make_unique<MeshAttachment>(name);
    attachment->path = path;
    // The region is set here, before the reader calls UpdateUVs on the mesh.
    attachment->SetRegion(*region);
    return attachment;
}

std::unique_ptr<BoundingBoxAttachment> AtlasAttachmentLoader::NewBoundingBoxAttachment(const std::string& name) const
{
    return std::make_unique<BoundingBoxAttachment>(name);
}

std::unique_ptr<PointAttachment> AtlasAttachmentLoader::NewPointAttachment(const std::string& name) const
{
    return std::make_unique<PointAttachment>(name);
}

} // namespace KestrinEngine::spine
