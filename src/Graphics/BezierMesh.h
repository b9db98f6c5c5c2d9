// A batch of quadratic Bezier curves (grapple ropes, projectile trajectories, debug curves) drawn in one call
// with the "Bezier" shader, whose geometry stage turns each curve into a ribbon. A caller builds one, adds its
// curves, draws it and destroys it within one draw handler.
#pragma once

#include "Core/ResourceHandle.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"

#include <glm/glm.hpp>

#include <vector>

namespace KestrinEngine {

class ResourceManager;

class BezierMesh {
public:
    // Takes the shader "Bezier" from the process-wide resource manager.
    BezierMesh();
    explicit BezierMesh(ResourceManager& resources);
    ~BezierMesh();
    BezierMesh(const BezierMesh&) = delete;
    BezierMesh& operator=(const BezierMesh&) = delete;

    // Appends one curve; it is stored as start, control, end (the order the shader reads).
    void AddCurve(MeshVertex start, MeshVertex end, MeshVertex control);

    // Uploads the curves when they changed and draws them; nothing happens while the shader is loading.
    void Draw(const glm::mat4& worldToScreen, int detail, float thickness, const glm::vec4& tint);

    const std::vector<MeshVertex>& GetVertices() const { return vertices_; }
    const std::vector<unsigned>& GetIndices() const { return indices_; }
    bool IsBuilt() const { return built_; }
    const Mesh& GetMesh() const { return mesh_; }
    Graphics::Shader* GetShader() const { return shader_.Get(); }

private:
    Mesh mesh_;
    std::vector<MeshVertex> vertices_;
    std::vector<unsigned> indices_;
    bool built_ = false;
    ResourceHandle<Graphics::Shader> shader_;
};

} // namespace KestrinEngine
