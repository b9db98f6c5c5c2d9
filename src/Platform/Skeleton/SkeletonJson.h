// Reads skeleton data from the skeleton JSON format: "bones", "slots", "ik", "skins" (the object form,
// skin name to slot name to attachment name), "events" and "animations" (kept in file order). Attachments
// are made through an AtlasAttachmentLoader over the given atlas; values are multiplied by `scale`.
#pragma once

#include "Platform/Skeleton/AtlasAttachmentLoader.h"
#include "Platform/Skeleton/SpineSkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine::spine {

class Atlas;

class SkeletonJson {
public:
    explicit SkeletonJson(const Atlas* atlas);

    // The data read from the file (through the host's ReadWholeFile), or null with GetError set.
    std::unique_ptr<SkeletonData> ReadSkeletonDataFile(const std::string& path);
    std::unique_ptr<SkeletonData> ReadSkeletonData(const std::string& json);

    const std::string& GetError() const { return error_; }
    // The regions that region and mesh attachments of the last read named but the atlas lacks, each once, in
    // the order they were met (those attachments were skipped). Empty when the reader has no atlas.
    const std::vector<std::string>& GetMissingRegions() const { return missingRegions_; }

    float scale = 1.0f;

private:
    AtlasAttachmentLoader loader_;
    std::string error_;
    std::vector<std::string> missingRegions_;
};

} // namespace KestrinEngine::spine
