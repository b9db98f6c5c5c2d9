// The skeleton resource: one skeleton's texture atlas (Resources/Spine/<name>.atlas) and skeleton data
// (Resources/Spine/<name>.skeleton), read on a loader worker and then shared, read-only, by every
// SpineComponent that shows it. The atlas page images are ordinary textures below
// Resources/Textures/SpineAtlases/. A missing or broken file leaves its part null, and is reported once with
// the reader's reason; the resource still counts as loaded. A region the skeleton names but its atlas lacks
// is reported once, as a warning.
#pragma once

#include "Core/Resource.h"
#include "Platform/Skeleton/SpineAtlas.h"
#include "Platform/Skeleton/SpineSkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

class SpineSkeleton : public Resource {
public:
    SpineSkeleton(const char* name, int priority);
    ~SpineSkeleton() override;

    void Load() override;
    std::string GetDirectory() const override { return "Resources/Spine/"; }
    bool LoadsAsync() const override { return true; }

    // Null until loaded, and null when its file could not be read. Read only after IsLoaded.
    const spine::SkeletonData* GetSkeletonData() const { return skeletonData_.get(); }
    const spine::Atlas* GetAtlas() const { return atlas_.get(); }

    // The names of the animations in file order; empty without skeleton data.
    std::vector<std::string> GetAnimationNames() const;

private:
    std::unique_ptr<spine::SkeletonData> skeletonData_;
    std::unique_ptr<spine::Atlas> atlas_;
};

} // namespace KestrinEngine
