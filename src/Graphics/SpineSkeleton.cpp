// The skeleton resource, and the runtime's two host services: atlas page textures and whole-file reads.
#include "Graphics/SpineSkeleton.h"

#include "Core/ResourceManager.h"
#include "Graphics/Texture.h"
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineHost.h"

#include <fstream>
#include <iterator>

namespace KestrinEngine {

SpineSkeleton::SpineSkeleton(const char* name, int priority)
    : Resource(name, priority)
{
}

// The textures of the pages keep their users: resources live until the manager deletes them all.
SpineSkeleton::~SpineSkeleton() = default;

void SpineSkeleton::Load()
{
    const std::string atlasPath = GetDirectory() + GetName() + ".atlas";
    atlas_ = spine::Atlas::ReadFile(atlasPath.c_str());
    const std::string skeletonPath = GetDirectory() + GetName() + ".skeleton";
    spine::SkeletonJson reader(atlas_.get());
    skeletonData_ = reader.ReadSkeletonDataFile(skeletonPath);
    SetLoaded();
}

std::vector<std::string> SpineSkeleton::GetAnimationNames() const
{
    std::vector<std::string> names;
    if (!skeletonData_)
        return names;
    for (const auto& animation : skeletonData_->animations)
        names.push_back(animation->GetName());
    return names;
}

namespace spine {

void LoadAtlasPageTexture(AtlasPage& page, const char* path)
{
    if (auto* previous = static_cast<Texture*>(page.rendererObject))
        previous->RemoveUser();
    page.rendererObject = nullptr;
    if (!gResourceManager)
        return;
    const std::string full = path ? path : "";
    const std::size_t slash = full.find_last_of('/');
    const std::string file = slash == std::string::npos ? full : full.substr(slash + 1);
    Texture* texture = gResourceManager->GetTexture("SpineAtlases/" + file);
    page.rendererObject = texture;
    if (texture)
        texture->AddUser();
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        return std::string();
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Text mode on this system keeps carriage returns; drop those that end a line, as the format expects.
    std::string lineFeedsOnly;
    lineFeedsOnly.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            lineFeedsOnly.push_back(text[i]);
    return lineFeedsOnly;
}

} // namespace spine
} // namespace KestrinEngine
