// Test support for drawables and cameras: the shared GL context, the bundled resources (working directory at
// the source root, a resource manager published for the components, its loader running) and a level space
// with a camera object outside it, as the engine has them. Render() runs one camera pass as the engine's draw
// step does (BeginFrame, the space's Draw, PostProcess) onto the hidden window, which ReadPixel then reads.
#pragma once

#include "Core/GameObject.h"
#include "Core/ResourceManager.h"
#include "Graphics/CameraComponent.h"

#include "support/GLTestContext.h"
#include "support/ScopedWorkingDirectory.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KestrinTest {

// A window pixel read as one of a few plain colours: each channel above 120 counts as lit, below 40 as dark.
enum class Hue {
    Red,
    Green,
    Blue,
    Yellow,
    White,
    Black,
    Other
};
Hue HueOf(const Pixel& pixel);

class RenderScene : public GLTestContext {
protected:
    // The camera's view in world units: 20 x 20 over the 256 x 256 window, centred on the origin.
    static constexpr float ViewHalfExtent = 10.0f;

    void SetUp() override;
    void TearDown() override;

    // The folder that holds the Resources/ the scene loads from; the source tree's bundled ones by default.
    virtual std::filesystem::path ResourceRoot() const { return ScopedWorkingDirectory::SourceRoot(); }
    // Builds below `folder` a Resources/ with the bundled shaders and fonts, the two fallback textures and, under
    // the given names, opaque one-colour 64 x 64 images; returns `folder`, for ResourceRoot overrides.
    static std::filesystem::path FlatTextureResources(const std::filesystem::path& folder,
                                                      const std::vector<std::pair<std::string, glm::u8vec3>>& textures);

    // A new object in the level space (attached before the caller adds components).
    KestrinEngine::GameObject* AddObject(const std::string& name, const glm::vec3& position = glm::vec3(0, 0, 10),
                                         const glm::vec2& scale = glm::vec2(1, 1));
    // Loads everything queued on the main thread and waits (under a generous limit) for the loader's textures.
    void LoadAll();
    // Awake to the space's direct children (as a level load does).
    void WakeAll();
    // One frame of the camera over the level space, with that delta time in the Draw event.
    void Render(double deltaTime = 0.0);
    // The window pixel under a world position (x, y) of the camera's view.
    Pixel PixelAt(float x, float y) const;

    std::unique_ptr<ScopedWorkingDirectory> inSource_;
    std::unique_ptr<KestrinEngine::ResourceManager> resources_;
    std::unique_ptr<KestrinEngine::GameObject> space_;
    std::unique_ptr<KestrinEngine::GameObject> cameraObject_;
    KestrinEngine::CameraComponent* camera_ = nullptr;
};

} // namespace KestrinTest
