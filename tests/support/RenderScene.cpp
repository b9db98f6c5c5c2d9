// RenderScene: the resources, the space and the camera of drawing tests.
#include "support/RenderScene.h"

#include "Core/EventListener.h"
#include "Core/Transform.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/Shader.h"
#include "Graphics/Texture.h"
#include "support/HangLimit.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace KestrinTest {

using namespace KestrinEngine;

namespace {

// A 24-bit BMP of one colour; the texture loader reads images by their content, whatever the file is called.
void WriteFlatImage(const std::filesystem::path& path, int width, int height, glm::u8vec3 rgb)
{
    // BMP rows are padded to a multiple of four bytes: width 3 needs 9 bytes and takes 12, while
    // width 64 needs 192 and gets no padding.
    const int rowBytes = (width * 3 + 3) & ~3;
    const std::uint32_t dataSize = static_cast<std::uint32_t>(rowBytes * height);
    std::vector<std::uint8_t> bytes(54 + dataSize, 0);
    // Writes the low byte first whatever the host's byte order, as BMP requires. For a 64 x 64
    // image the file size is 54 + 12288 = 12342, or 0x3036, stored as 36 30 00 00.
    const auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, 54 + dataSize);
    // Pixels start after the 14-byte file header and the 40-byte info header.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    put32(22, static_cast<std::uint32_t>(height));
    bytes[26] = 1;
    bytes[28] = 24;
    put32(34, dataSize);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::size_t at = 54 + static_cast<std::size_t>(y * rowBytes + x * 3);
            // BMP stores each pixel as blue, green, red.
            bytes[at] = rgb.b;
            bytes[at + 1] = rgb.g;
            bytes[at + 2] = rgb.r;
        }
    // The temporary stream closes at the end of this statement, so the file is flushed before the
    // function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace

Hue HueOf(const Pixel& p)
{
    // Values from 40 to 120 are neither high nor low, so (200, 80, 10) matches no case and gives
    // Other, as does a saturated magenta.
    const auto high = [](int c) { return c > 120; };
    const auto low = [](int c) { return c < 40; };
    if (high(p.r) && high(p.g) && high(p.b))
        return Hue::White;
    if (high(p.r) && high(p.g) && low(p.b))
        return Hue::Yellow;
    if (high(p.r) && low(p.g) && low(p.b))
        return Hue::Red;
    if (low(p.r) && high(p.g) && low(p.b))
        return Hue::Green;
    if (low(p.r) && low(p.g) && high(p.b))
        return Hue::Blue;
    if (low(p.r) && low(p.g) && low(p.b))
        return Hue::Black;
    return Hue::Other;
}

std::filesystem::path
RenderScene::FlatTextureResources(const std::filesystem::path& folder,
                                  const std::vector<std::pair<std::string, glm::u8vec3>>& textures)
{
    const std::filesystem::path source = ScopedWorkingDirectory::SourceRoot() / "Resources";
    const std::filesystem::path resources = folder / "Resources";
    // Also creates `folder` and its Resources/, which must exist before the links. The links and
    // copies throw if their target already exists, so each call needs a fresh folder.
    std::filesystem::create_directories(resources / "Textures");
    std::filesystem::create_directory_symlink(source / "Shaders", resources / "Shaders");
    std::filesystem::create_directory_symlink(source / "Fonts", resources / "Fonts");
    for (const char* name : {"DP_cloud_02.png", "DP_cloud_07.png"})
        std::filesystem::copy_file(source / "Textures" / name, resources / "Textures" / name);
    // Written after the copies, so a texture given a fallback's name replaces that fallback.
    for (const auto& [name, colour] : textures)
        WriteFlatImage(resources / "Textures" / name, 64, 64, colour);
    return folder;
}

void RenderScene::SetUp()
{
    GLTestContext::SetUp();
    // Entered before the resource manager exists, so that relative resource paths resolve below
    // ResourceRoot() from the first load on.
    inSource_ = std::make_unique<ScopedWorkingDirectory>(ResourceRoot());
    resources_ = std::make_unique<ResourceManager>(2);
    // Published before any object or component is made, because components reach the resources
    // through this global.
    gResourceManager = resources_.get();
    resources_->GetLoader().Start();
    Texture::SetFallbacks(resources_->GetTexture("DP_cloud_02.png"), resources_->GetTexture("DP_cloud_07.png"));

    space_ = std::make_unique<GameObject>("Space");
    cameraObject_ = std::make_unique<GameObject>("Camera");
    cameraObject_->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, 0.0f, 15.0f));
    camera_ = cameraObject_->AddComponent<CameraComponent>();
    camera_->viewportSize_ = glm::vec2(ViewHalfExtent, ViewHalfExtent);
    camera_->SetScreenSize(static_cast<float>(WindowWidth), static_cast<float>(WindowHeight));
    // Shaders load on the main thread: the camera's are queued now, "minimal" and "text" as the engine's
    // start-up queues them.
    resources_->GetShader("minimal");
    resources_->GetShader("text");
    resources_->LoadQueued();
    glEnable(GL_BLEND);
}

void RenderScene::TearDown()
{
    // The objects go first, while the resource manager is still alive and published. The camera
    // component goes with its object, so camera_ must not be used after this.
    space_.reset();
    cameraObject_.reset();
    resources_->UnloadAll();
    Texture::SetFallbacks(nullptr, nullptr);
    gResourceManager = nullptr;
    resources_.reset();
    inSource_.reset();
    // Unbinds what the test left bound, so the next test on the shared context does not inherit
    // it.
    glUseProgram(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

GameObject* RenderScene::AddObject(const std::string& name, const glm::vec3& position, const glm::vec2& scale)
{
    GameObject* object = new GameObject(name);
    space_->AddChild(object);
    Transform* transform = object->GetComponent<Transform>();
    transform->SetTranslation(position);
    transform->SetScale(scale);
    return object;
}

void RenderScene::LoadAll()
{
    resources_->LoadQueued();
    // PendingJobs counts only the jobs no worker has taken yet, so wait at least once: a decode that a worker
    // is running right now still counts as unfinished for WaitForCompletion.
    const auto limit = std::chrono::steady_clock::now() + HangLimit(std::chrono::seconds(60));
    // The deadline is checked only between waits, and reaching it ends the loop without reporting
    // a failure.
    do
        resources_->GetLoader().WaitForCompletion();
    while (resources_->GetLoader().PendingJobs() > 0 && std::chrono::steady_clock::now() < limit);
    // Runs again so that main-thread work queued during the wait is done before the caller draws.
    resources_->LoadQueued();
}

void RenderScene::WakeAll()
{
    for (GameObject* child : space_->GetChildren())
        child->SendAwake();
}

void RenderScene::Render(double deltaTime)
{
    ClearDefaultFramebuffer();
    camera_->BeginFrame();
    // Clears the depth of whichever framebuffer is bound once BeginFrame has run, so the order of
    // these two calls matters.
    glClear(GL_DEPTH_BUFFER_BIT);
    const Events::Draw draw{camera_, deltaTime, 1.0};
    Events::SendEvent(space_.get(), draw);
    camera_->PostProcess();
    // Blocks until the drawing is complete.
    glFinish();
}

Pixel RenderScene::PixelAt(float x, float y) const
{
    const glm::vec2 size = camera_->GetSize();
    const glm::vec3 centre = camera_->GetViewPosition();
    // With a 20-unit view centred on 0 and 256 pixels, x = 0 gives column 128 and x = -10 gives
    // column 0; x = 10 gives 256, one past the last. Floor keeps points just left of the view at
    // -1, where a plain cast would round them to 0.
    const int px = static_cast<int>(std::floor((x - centre.x + size.x * 0.5f) / size.x * WindowWidth));
    const int py = static_cast<int>(std::floor((y - centre.y + size.y * 0.5f) / size.y * WindowHeight));
    return ReadPixel(px, py);
}

} // namespace KestrinTest
