// Drawing batches of Bezier curves.
#include "Graphics/BezierMesh.h"

#include "Core/ResourceManager.h"
#include "Graphics/GLError.h"

namespace KestrinEngine {

// Gathers curves on the CPU and uploads them only when a draw needs them. AddCurve clears built_,
// and the next Draw with a loaded shader rebuilds mesh_ from all curves so far. built_ says the
// buffers are current, while mesh_.built_ says that buffers exist and must be released.
BezierMesh::BezierMesh()
{
    if (gResourceManager != nullptr)
        shader_.Set(gResourceManager->GetShader("Bezier"));
}

BezierMesh::BezierMesh(ResourceManager& resources)
{
    shader_.Set(resources.GetShader("Bezier"));
}

BezierMesh::~BezierMesh()
{
    if (mesh_.built_)
        mesh_.Release();
}

void BezierMesh::AddCurve(MeshVertex start, MeshVertex end, MeshVertex control)
{
    vertices_.push_back(start);
    vertices_.push_back(control);
    vertices_.push_back(end);
    const auto count = static_cast<unsigned>(vertices_.size());
    // The indices name the three vertices just added: after the second curve count is 6, giving 3,
    // 4, 5.
    indices_.insert(indices_.end(), {count - 3, count - 2, count - 1});
    built_ = false;
}

void BezierMesh::Draw(const glm::mat4& worldToScreen, int detail, float thickness, const glm::vec4& tint)
{
    Graphics::Shader* shader = shader_.Get();
    // Returning before the upload keeps the curves and built_ untouched, so a later draw still
    // builds them.
    if (shader == nullptr || !shader->IsLoaded())
        return;
    if (!built_) {
        // Curves added after an earlier draw replace the old buffers instead of leaking them.
        if (mesh_.built_)
            mesh_.Release();
        mesh_.Build(vertices_, indices_);
        KESTRIN_CHECK_GL();
        built_ = true;
    }
    shader->Use();
    shader->SetUniform("world_to_screen_transform", worldToScreen);
    KESTRIN_CHECK_GL();
    shader->SetUniform("detail", detail);
    KESTRIN_CHECK_GL();
    shader->SetUniform("thickness", thickness);
    KESTRIN_CHECK_GL();
    shader->SetUniform4f("tint", tint);
    KESTRIN_CHECK_GL();
    mesh_.Draw();
}

} // namespace KestrinEngine
