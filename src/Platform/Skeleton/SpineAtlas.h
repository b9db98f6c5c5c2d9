// The texture atlas of a skeleton, read from the atlas text format: pages (one image each) and the named
// regions packed on them. Both the older region keys (xy, size, orig, offset) and the newer ones (bounds,
// offsets) are read. A region with "rotate: true" (or 90) is stored in its page turned 90 degrees clockwise,
// so its footprint on the page is height x width. Page textures come from the host (SpineHost.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine::spine {

struct AtlasPage {
    std::string name; // the image file name as the atlas gives it (may hold folders)
    int width = 0;
    int height = 0;
    void* rendererObject = nullptr; // the host's texture for this page
};

struct AtlasRegion {
    std::string name;
    AtlasPage* page = nullptr;
    int x = 0;
    int y = 0;
    int width = 0; // packed size, unrotated (the region as it is drawn)
    int height = 0;
    int originalWidth = 0; // size before whitespace was stripped
    int originalHeight = 0;
    int offsetX = 0; // the packed part's place inside the original image, from its bottom-left corner
    int offsetY = 0;
    int index = -1;
    bool rotate = false;
    float u = 0.0f; // texture coordinates of the region's footprint on its page (v grows downwards)
    float v = 0.0f;
    float u2 = 0.0f;
    float v2 = 0.0f;
};

class Atlas {
public:
    // Reads the atlas at `path` (through the host's ReadWholeFile); null when the file is empty or unreadable,
    // with the system's reason in `error` (when given) for an unreadable one.
    // Page image paths are the atlas's folder joined with the page name; each page's texture is requested
    // from the host while reading, in file order.
    static std::unique_ptr<Atlas> ReadFile(const char* path, std::string* error = nullptr);
    // Reads atlas text; `folder` (without a trailing separator, may be empty) prefixes the page paths.
    static std::unique_ptr<Atlas> ReadText(const std::string& text, const std::string& folder);

    const std::vector<std::unique_ptr<AtlasPage>>& GetPages() const { return pages_; }
    const std::vector<std::unique_ptr<AtlasRegion>>& GetRegions() const { return regions_; }
    // The first region of that name, or null.
    const AtlasRegion* FindRegion(const std::string& name) const;

private:
    std::vector<std::unique_ptr<AtlasPage>> pages_;
    std::vector<std::unique_ptr<AtlasRegion>> regions_;
};

} // namespace KestrinEngine::spine
