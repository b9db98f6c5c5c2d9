// RenderScene: the resources, the space and the camera of drawing tests.
#include "support/RenderScene.h"

#include "Core/EventListener.h"
#include "Core/Transform.h"
#include "Graphics/Texture.h"

#include <chrono>
#include <cmath>

namespace KestrinTest {

using namespace KestrinEngine;

void RenderScene::SetUp()
{
    GLTestContext::SetUp();
    inSource_ = std::make_unique<ScopedWorkingDirectory>(ScopedWorkingDirectory::SourceRoot());
    resources_ = std::make_unique<ResourceManager>(2);
    gResourceManager = resources_.get();
    resources_->GetLoader().Start();
    Texture::SetFallbacks(resources_->GetTexture("DP_cloud_02.png"), resources_->GetTexture("DP_cloud_07.png"));

    space_ = std::make_unique<GameObject>("Space");
    cameraObject_ = std::make_unique<GameObject>("Camera");
    cameraObject_->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, 0.0f, 15.0f));
    camera_ = cameraObject_->AddComponent<CameraComponent>();
    camera_->viewportSize_ = glm::vec2(ViewHalfExtent, ViewHalfExtent);
    camera_->SetScreenSize(static_cast<float>(WindowWidth), static_cast<float>(WindowHeight));
    // Shaders load on the main thread; the camera's are queued now.
    resources_->LoadQueued();
    glEnable(GL_BLEND);
}

void RenderScene::TearDown()
{
    space_.reset();
    cameraObject_.reset();
    resources_->UnloadAll();
    Texture::SetFallbacks(nullptr, nullptr);
    gResourceManager = nullptr;
    resources_.reset();
    inSource_.reset();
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
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (resources_->GetLoader().PendingJobs() > 0 && std::chrono::steady_clock::now() < limit)
        resources_->GetLoader().WaitForCompletion();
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
    glClear(GL_DEPTH_BUFFER_BIT);
    const Events::Draw draw{camera_, deltaTime, 1.0};
    Events::SendEvent(space_.get(), draw);
    camera_->PostProcess();
    glFinish();
}

Pixel RenderScene::PixelAt(float x, float y) const
{
    const glm::vec2 size = camera_->GetSize();
    const glm::vec3 centre = camera_->GetViewPosition();
    const int px = static_cast<int>(std::floor((x - centre.x + size.x * 0.5f) / size.x * WindowWidth));
    const int py = static_cast<int>(std::floor((y - centre.y + size.y * 0.5f) / size.y * WindowHeight));
    return ReadPixel(px, py);
}

} // namespace KestrinTest
