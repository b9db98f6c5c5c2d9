// The skeleton runtime's page-texture loader and its whole-file read.
#include "Platform/Skeleton/SpineHost.h"

#include "Platform/OS/WholeFile.h"
#include "Platform/Skeleton/SpineAtlas.h"

#include <atomic>

namespace KestrinEngine::spine {

namespace {

// Installed by the host before it reads an atlas, possibly on a loading thread.
std::atomic<PageTextureLoader> pageTextureLoader = nullptr;

} // namespace

void SetPageTextureLoader(PageTextureLoader loader)
{
    pageTextureLoader = loader;
}

void LoadAtlasPageTexture(AtlasPage& page, const char* path)
{
    if (const PageTextureLoader loader = pageTextureLoader.load())
        loader(page, path);
    else
        page.rendererObject = nullptr;
}

std::string ReadWholeFile(const std::string& path, std::string* error)
{
    Platform::WholeFile file = Platform::ReadWholeFile(path);
    if (error)
        *error = file.error;
    const std::string text = std::move(file.text);
    // Text mode on this system keeps carriage returns; drop those that end a line, as the format expects.
    std::string lineFeedsOnly;
    lineFeedsOnly.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lineFeedsOnly.push_back(text[i]);
    return lineFeedsOnly;
}

} // namespace KestrinEngine::spine
