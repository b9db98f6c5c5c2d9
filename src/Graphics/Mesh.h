// The indexed triangle mesh that carries every quad, sheet cell, Spine slot and particle quad to the GPU,
// and the process-wide cache of unit quads per sprite-sheet grid. One vertex layout for every mesh:
// attribute 0 a vec3 position, attribute 1 a vec2 uv, stride 20 bytes; indices are unsigned 32-bit.
#pragma once

#include <GL/glew.h>
#include <glm/glm.hpp>

#include <vector>

namespace KestrinEngine {

struct MeshVertex {
    glm::vec3 position;
    glm::vec2 uv;
};
static_assert(sizeof(MeshVertex) == 20, "the GPU layout expects 20-byte vertices");

// A plain record of GL names; copies share the GL objects. Built once by its owner, drawn any number of times.
struct Mesh {
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    GLuint ebo_ = 0;
    int indexCount_ = 0;
    bool built_ = false;

    // Creates new GL objects and fills them; a mesh that already holds objects is Released first by its owner.
    void Upload(const float* vertexData, int floatCount, const unsigned* indexData, int indexCount);
    // Flattens the vertices to (x, y, z, u, v) and uploads them with the indices.
    void Build(const std::vector<MeshVertex>& vertices, const std::vector<unsigned>& indices);
    // Draws the indexed triangles; a mesh without indices draws nothing. The caller has bound shader and texture.
    void Draw() const;
    // Draws the triangles `instanceCount` times; the caller supplies the per-instance attributes.
    void DrawInstanced(int instanceCount) const;
    // Deletes the vertex array and both buffers; the fields keep their values.
    void Release();
};

// The shared unit quad (-0.5..0.5) whose uvs span the top-left cell of a columns x rows sheet (v = 0 at the
// top). Counts below 1 are read as 1. Entries are made on first request and kept for the program's life.
Mesh* GetQuadMesh(int columns, int rows);

// Deletes the GL objects and records of every cached quad; the engine calls it once at shutdown while the
// GL context still exists. Later requests build new quads.
void ReleaseQuadMeshes();

} // namespace KestrinEngine
