// SpriteBatch: the pending run, its instance buffer and the instanced draw.
#include "Graphics/SpriteBatch.h"

#include "Core/EventListener.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GLError.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstddef>
#include <vector>

namespace KestrinEngine {

namespace {

// One sprite's attributes, as minimalInstanced.vert reads them.
struct Instance {
    glm::mat4 objectToWorld;
    glm::vec4 cell; // texOffset in xy, mirrorX in z
    glm::vec4 tint;
};
static_assert(sizeof(Instance) == 24 * sizeof(float), "the instance attributes are tightly packed floats");

constexpr GLuint MatrixAttribute = 2;
constexpr GLuint CellAttribute = 6;
constexpr GLuint TintAttribute = 7;

struct Run {
    const Graphics::Shader* program = nullptr;
    GLuint texture = 0;
    const Mesh* quad = nullptr;
    SpriteUniforms uniforms;
    bool timeMatters = false;
};

struct BatchState {
    int openSends = 0;
    Run run;
    std::vector<Instance> instances;
    GLuint vao = 0;
    GLuint instanceBuffer = 0;
    std::uint64_t draws = 0;
};

BatchState& State()
{
    static BatchState state;
    return state;
}

// True when a sprite with these values draws exactly as the run's program, texture and uniforms would draw it.
bool Joins(const Run& run, const Graphics::Shader& program, GLuint texture, const Mesh* quad, const SpriteUniforms& u)
{
    const SpriteUniforms& r = run.uniforms;
    return run.program == &program && run.texture == texture && run.quad == quad &&
           r.worldToScreen == u.worldToScreen && r.playerWorldPosition == u.playerWorldPosition &&
           r.frameSize == u.frameSize && r.paused == u.paused && (!run.timeMatters || r.time == u.time);
}

// Makes the vertex array (first use in this context) and points its per-vertex attributes at the quad, every
// time: quads are rebuilt when a context ends, and a name may come back for other data.
void BindVertexArray(BatchState& state, const Mesh& quad)
{
    if (state.vao == 0) {
        glGenVertexArrays(1, &state.vao);
        glGenBuffers(1, &state.instanceBuffer);
        glBindVertexArray(state.vao);
        glBindBuffer(GL_ARRAY_BUFFER, state.instanceBuffer);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(
                MatrixAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                reinterpret_cast<const void*>(offsetof(Instance, objectToWorld) + column * sizeof(glm::vec4)));
            glEnableVertexAttribArray(MatrixAttribute + column);
            glVertexAttribDivisor(MatrixAttribute + column, 1);
        }
        glVertexAttribPointer(CellAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offsetof(Instance, cell)));
        glEnableVertexAttribArray(CellAttribute);
        glVertexAttribDivisor(CellAttribute, 1);
        glVertexAttribPointer(TintAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<const void*>(offsetof(Instance, tint)));
        glEnableVertexAttribArray(TintAttribute);
        glVertexAttribDivisor(TintAttribute, 1);
    } else {
        glBindVertexArray(state.vao);
    }
    glBindBuffer(GL_ARRAY_BUFFER, quad.vbo_);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quad.ebo_);
}

// The renderer's part of every space's Draw send: the sprites' gathering, and the GL error check after each
// drawable, which names the listener's line, so that an error a drawable left unchecked is reported in the
// frame it happened. Installed before main, as this file comes with the sprites.
[[maybe_unused]] const bool hooksInstalled = [] {
    Events::EventListener<Events::Draw>::gathering = {&SpriteBatch::Open, &SpriteBatch::Flush, &SpriteBatch::Close};
    Events::EventListener<Events::Draw>::afterDrawCheck = [](const char* file, int line) {
        CheckGLError(SourceFileName(file), line);
    };
    return true;
}();

} // namespace

void SpriteBatch::Open()
{
    ++State().openSends;
}

void SpriteBatch::Close()
{
    Flush();
    BatchState& state = State();
    if (state.openSends > 0)
        --state.openSends;
}

bool SpriteBatch::IsGathering()
{
    return State().openSends > 0;
}

std::string SpriteBatch::BatchedShaderName(const std::string& shaderName)
{
    return shaderName == "minimal" ? "minimalInstanced" : "";
}

void SpriteBatch::Add(const Graphics::Shader& batched, GLuint texture, const Mesh* quad, const SpriteUniforms& uniforms)
{
    BatchState& state = State();
    if (!state.instances.empty() && !Joins(state.run, batched, texture, quad, uniforms))
        Flush();
    if (state.instances.empty())
        state.run = Run{&batched, texture, quad, uniforms, SpriteUniforms::ReadsTime(batched)};
    state.instances.push_back(Instance{uniforms.objectToWorld,
                                       glm::vec4(uniforms.texOffset, static_cast<float>(uniforms.mirrorX), 0.0f),
                                       uniforms.tint});
}

void SpriteBatch::Flush()
{
    BatchState& state = State();
    if (state.instances.empty())
        return;
    const Run& run = state.run;
    KESTRIN_CHECK_GL();
    run.program->Use();
    run.uniforms.Apply(*run.program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, run.texture);
    if (run.quad && run.quad->indexCount_ > 0) {
        BindVertexArray(state, *run.quad);
        glBindBuffer(GL_ARRAY_BUFFER, state.instanceBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(state.instances.size() * sizeof(Instance)),
                     state.instances.data(), GL_STREAM_DRAW);
        glDrawElementsInstanced(GL_TRIANGLES, run.quad->indexCount_, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(state.instances.size()));
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        ++state.draws;
    }
    KESTRIN_CHECK_GL();
    state.instances.clear();
}

std::size_t SpriteBatch::PendingCount()
{
    return State().instances.size();
}

std::uint64_t SpriteBatch::DrawCount()
{
    return State().draws;
}

void SpriteBatch::ReleaseBuffers()
{
    BatchState& state = State();
    state.instances.clear();
    if (state.vao != 0) {
        glDeleteVertexArrays(1, &state.vao);
        glDeleteBuffers(1, &state.instanceBuffer);
        KESTRIN_CHECK_GL();
    }
    state.vao = 0;
    state.instanceBuffer = 0;
}

} // namespace KestrinEngine
