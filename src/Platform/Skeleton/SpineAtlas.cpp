// The texture atlas reader.
#include "Platform/Skeleton/SpineAtlas.h"

#include "Platform/Skeleton/SpineHost.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <sstream>

namespace KestrinEngine::spine {

namespace {

std::string Trim(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// "key: a, b, c" into the key and its comma-separated values; false for a line without a colon.
bool SplitEntry(const std::string& line, std::string& key, std::vector<std::string>& values)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos)
        return false;
    key = Trim(line.substr(0, colon));
    values.clear();
    std::stringstream rest(line.substr(colon + 1));
    std::string value;
    while (std::getline(rest, value, ','))
        values.push_back(Trim(value));
    return true;
}

// A whole number from content, clamped to the int range (std::atoi leaves numbers beyond it undefined).
int IntAt(const std::vector<std::string>& values, std::size_t index)
{
    if (index >= values.size())
        return 0;
    const long long value = std::strtoll(values[index].c_str(), nullptr, 10);
    return static_cast<int>(
        std::clamp<long long>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void FinishRegion(AtlasRegion& region)
{
    if (region.originalWidth == 0 && region.originalHeight == 0) {
        region.originalWidth = region.width;
        region.originalHeight = region.height;
    }
    const float pageWidth = region.page->width > 0 ? static_cast<float>(region.page->width) : 1.0f;
    const float pageHeight = region.page->height > 0 ? static_cast<float>(region.page->height) : 1.0f;
    const int footprintWidth = region.rotate ? region.height : region.width;
    const int footprintHeight = region.rotate ? region.width : region.height;
    region.u = static_cast<float>(region.x) / pageWidth;
    region.v = static_cast<float>(region.y) / pageHeight;
    region.u2 = (static_cast<float>(region.x) + static_cast<float>(footprintWidth)) / pageWidth;
    region.v2 = (static_cast<float>(region.y) + static_cast<float>(footprintHeight)) / pageHeight;
}

} // namespace

std::unique_ptr<Atlas> Atlas::ReadFile(const char* path, std::string* error)
{
    const std::string text = ReadWholeFile(path ? path : "", error);
    if (text.empty())
        return nullptr;
    const std::string full = path;
    const std::size_t separator = full.find_last_of("/\\");
    const std::string folder = separator == std::string::npos ? std::string() : full.substr(0, separator);
    return ReadText(text, folder);
}

std::unique_ptr<Atlas> Atlas::ReadText(const std::string& text, const std::string& folder)
{
    auto atlas = std::make_unique<Atlas>();
    std::stringstream lines(text);
    std::string raw;
    AtlasPage* page = nullptr;
    AtlasRegion* region = nullptr;
    std::string key;
    std::vector<std::string> values;

    const auto finishRegion = [&]() {
        if (region)
            FinishRegion(*region);
        region = nullptr;
    };

    while (std::getline(lines, raw)) {
        const std::string line = Trim(raw);
        if (line.empty()) {
            finishRegion();
            page = nullptr;
            continue;
        }
        if (!SplitEntry(line, key, values)) {
            finishRegion();
            if (!page) {
                auto newPage = std::make_unique<AtlasPage>();
                newPage->name = line;
                page = newPage.get();
                atlas->pages_.push_back(std::move(newPage));
            } else {
                auto newRegion = std::make_unique<AtlasRegion>();
                newRegion->name = line;
                newRegion->page = page;
                region = newRegion.get();
                atlas->regions_.push_back(std::move(newRegion));
            }
            continue;
        }
        if (!region) {
            if (page && key == "size") {
                page->width = IntAt(values, 0);
                page->height = IntAt(values, 1);
            }
            continue;
        }
        if (key == "xy") {
            region->x = IntAt(values, 0);
            region->y = IntAt(values, 1);
        } else if (key == "size") {
            region->width = IntAt(values, 0);
            region->height = IntAt(values, 1);
        } else if (key == "bounds") {
            region->x = IntAt(values, 0);
            region->y = IntAt(values, 1);
            region->width = IntAt(values, 2);
            region->height = IntAt(values, 3);
        } else if (key == "orig") {
            region->originalWidth = IntAt(values, 0);
            region->originalHeight = IntAt(values, 1);
        } else if (key == "offset") {
            region->offsetX = IntAt(values, 0);
            region->offsetY = IntAt(values, 1);
        } else if (key == "offsets") {
            region->offsetX = IntAt(values, 0);
            region->offsetY = IntAt(values, 1);
            region->originalWidth = IntAt(values, 2);
            region->originalHeight = IntAt(values, 3);
        } else if (key == "rotate" && !values.empty()) {
            region->rotate = values[0] == "true" || values[0] == "90";
        } else if (key == "index") {
            region->index = IntAt(values, 0);
        }
    }
    finishRegion();

    // Page textures are requested once the page sizes are known, in file order.
    for (const auto& atlasPage : atlas->pages_) {
        const std::string pagePath = folder.empty() ? atlasPage->name : folder + "/" + atlasPage->name;
        LoadAtlasPageTexture(*atlasPage, pagePath.c_str());
    }
    return atlas;
}

const AtlasRegion* Atlas::FindRegion(const std::string& name) const
{
    for (const auto& region : regions_)
        if (region->name == name)
            return region.get();
    return nullptr;
}

} // namespace KestrinEngine::spine
