// The skeleton resource, and the runtime's atlas page textures.
#include "Graphics/SpineSkeleton.h"

#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Graphics/Texture.h"
#include "Platform/Skeleton/SkeletonJson.h"
#include "Platform/Skeleton/SpineAtlas.h"
#include "Platform/Skeleton/SpineHost.h"

namespace KestrinEngine {

namespace {

// The skeleton runtime's page textures: "SpineAtlases/<page file>" from the published resource manager.
void LoadPageTexture(spine::AtlasPage& page, const char* path)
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

} // namespace

SpineSkeleton::SpineSkeleton(const char* name, int priority) : Resource(name, priority)
{
}

// The textures of the pages keep their users: resources live until the manager deletes them all.
SpineSkeleton::~SpineSkeleton() = default;

void SpineSkeleton::Load()
{
    spine::SetPageTextureLoader(&LoadPageTexture);
    const std::string atlasPath = GetDirectory() + GetName() + ".atlas";
    std::string atlasError;
    atlas_ = spine::Atlas::ReadFile(atlasPath.c_str(), &atlasError);
    const std::string skeletonPath = GetDirectory() + GetName() + ".skeleton";
    spine::SkeletonJson reader(atlas_.get());
    skeletonData_ = reader.ReadSkeletonDataFile(skeletonPath);
    // Said once here, on loading: the components that wait for this skeleton can only say it has no data.
    if (!atlas_)
        LogMessage("Skeleton " + GetName() + ": the atlas " + atlasPath + " is " +
                       (atlasError.empty() ? std::string("empty") : "unreadable (" + atlasError + ")") +
                       "; the attachments that show its regions are not drawn",
                   Warning);
    if (!skeletonData_)
        LogMessage("Skeleton " + GetName() + ": " + skeletonPath + " could not be read: " + reader.GetError(), Error);
    // Each region once: without it every attachment that shows it would vanish from the picture unexplained.
    for (const std::string& region : reader.GetMissingRegions())
        LogMessage("Skeleton " + GetName() + ": the atlas " + atlasPath + " has no region \"" + region +
                       "\"; the attachments that show it are not drawn",
                   Warning);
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

} // namespace KestrinEngine
