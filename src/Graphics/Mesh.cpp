// Mesh upload and drawing, and the unit quad cache.
#include "Graphics/Mesh.h"

#include "Graphics/GLError.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>

namespace KestrinEngine {

namespace {

// Copies vertex and index data into GL buffers, draws them, and keeps one shared quad per grid
// size. Build flattens its vertices and hands them to Upload, which records the buffers and layout
// in a vertex array, so the draw calls need to bind only that. GetQuadMesh builds a missing quad
// through the same path and needs a current GL context then.
constexpr GLsizei VertexStride = sizeof(MeshVertex);

// Filled and read from the main thread only (draw handlers, editor callbacks, start-up).
std::map<std::pair<int, int>, std::unique_ptr<Mesh>>& QuadCache()
{
    static std::map<std::pair<int, int>, std::unique_ptr<Mesh>> cache;
    return cache;
}

} // namespace

void Mesh::Upload(const float* vertexData, int floatCount, const unsigned* indexData, int indexCount)
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &ebo_);
    glGenBuffers(1, &vbo_);
    KESTRIN_CHECK_GL();

    glBindVertexArray(vao_);
    KESTRIN_CHECK_GL();

    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Floats and indices take 4 bytes each. The count is widened before the multiplication, so a
    // large one does not overflow int.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(floatCount) * 4, vertexData, GL_DYNAMIC_DRAW);
    KESTRIN_CHECK_GL();

    // The element buffer binding is stored in the bound vertex array, so vao_ must be bound first.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount) * 4, indexData, GL_DYNAMIC_DRAW);
    KESTRIN_CHECK_GL();

    // The attribute pointer captures the buffer now bound to GL_ARRAY_BUFFER, so vbo_ must still
    // be bound here.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, VertexStride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(0);
    KESTRIN_CHECK_GL();
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, VertexStride, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(1);
    KESTRIN_CHECK_GL();

    glBindVertexArray(0);
    KESTRIN_CHECK_GL();

    indexCount_ = indexCount;
    built_ = true;
}

void Mesh::Build(const std::vector<MeshVertex>& vertices, const std::vector<unsigned>& indices)
{
    std::vector<float> flat;
    flat.reserve(vertices.size() * 5);
    for (const MeshVertex& vertex : vertices) {
        flat.insert(flat.end(), {vertex.position.x, vertex.position.y, vertex.position.z, vertex.uv.x, vertex.uv.y});
    }
    Upload(flat.data(), static_cast<int>(flat.size()), indices.data(), static_cast<int>(indices.size()));
}

void Mesh::Draw() const
{
    KESTRIN_CHECK_GL();
    if (indexCount_ < 1)
        return;
    glBindVertexArray(vao_);
    KESTRIN_CHECK_GL();
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    KESTRIN_CHECK_GL();
    glBindVertexArray(0);
    // Comes after the vertex array is unbound; in the other order it would detach ebo_ from vao_.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    KESTRIN_CHECK_GL();
}

void Mesh::DrawInstanced(int instanceCount) const
{
    glBindVertexArray(vao_);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, instanceCount);
    glBindVertexArray(0);
    KESTRIN_CHECK_GL();
}

void Mesh::Release()
{
    // Call it once per upload: the fields keep the old names, which GL may hand out again for
    // other objects.
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ebo_);
    KESTRIN_CHECK_GL();
}

Mesh* GetQuadMesh(int columns, int rows)
{
    // Counts are raised to 1 before the lookup, so (0, 0) and (1, 1) share an entry and the
    // divisions below never divide by zero.
    const std::pair<int, int> key(std::max(columns, 1), std::max(rows, 1));
    auto& cache = QuadCache();
    if (auto found = cache.find(key); found != cache.end())
        return found->second.get();

    // A sheet of 4 columns and 2 rows gives a = 0.25 and b = 0.5, the extent of one cell.
    const float a = 1.0f / static_cast<float>(key.first);
    const float b = 1.0f / static_cast<float>(key.second);
    const std::vector<MeshVertex> vertices = {
        {{0.5f, 0.5f, 0.0f}, {a, 0.0f}},
        {{0.5f, -0.5f, 0.0f}, {a, b}},
        {{-0.5f, -0.5f, 0.0f}, {0.0f, b}},
        {{-0.5f, 0.5f, 0.0f}, {0.0f, 0.0f}},
    };
    const std::vector<unsigned> indices = {3, 1, 0, 1, 2, 3};

    auto mesh = std::make_unique<Mesh>();
    mesh->Build(vertices, indices);
    // The mesh stays where it is when its unique_ptr moves into the map, so this pointer holds
    // until ReleaseQuadMeshes.
    Mesh* result = mesh.get();
    cache.emplace(key, std::move(mesh));
    return result;
}

void ReleaseQuadMeshes()
{
    auto& cache = QuadCache();
    // Mesh has no destructor that frees GL objects, so they are released before clear destroys the
    // records.
    for (auto& entry : cache)
        entry.second->Release();
    cache.clear();
}

} // namespace KestrinEngine
