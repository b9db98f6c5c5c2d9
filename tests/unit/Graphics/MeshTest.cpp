// Unit quads: their uvs per sheet grid, their sharing, and meshes drawing with the one vertex layout.
#include "Graphics/Mesh.h"

#include "Core/ScopedMessageSink.h"

#include "support/GLTestContext.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using KestrinEngine::GetQuadMesh;
using KestrinEngine::Mesh;
using KestrinEngine::MeshVertex;

namespace {

// Builds quads and small meshes in a live GL context and checks them from the GPU side, by reading
// their buffers back or by drawing them and reading pixels. The drawing cases share one program,
// which turns the uv into colour so that a pixel shows both coverage and orientation. Quads from
// GetQuadMesh are shared between callers and no case releases them, while a case that builds its
// own Mesh ends by calling Release.
class MeshTest : public KestrinTest::GLTestContext {
protected:
    static std::vector<MeshVertex> ReadVertices(const Mesh& mesh, int count)
    {
        std::vector<MeshVertex> vertices(count);
        // The range read must lie within the buffer. If it does not, GL raises an error and leaves
        // the zeroed vertices as they are.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo_);
        glGetBufferSubData(GL_ARRAY_BUFFER, 0, count * sizeof(MeshVertex), vertices.data());
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        return vertices;
    }

    static std::vector<unsigned> ReadIndices(const Mesh& mesh)
    {
        std::vector<unsigned> indices(mesh.indexCount_);
        // The index buffer binding belongs to the vertex array, so binding the array is enough to
        // reach the indices. Unbinding the array, not the buffer, keeps that link intact.
        glBindVertexArray(mesh.vao_);
        glGetBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, indices.size() * 4, indices.data());
        glBindVertexArray(0);
        return indices;
    }

    // A program that draws meshes in solid white, reading the position at location 0.
    static GLuint WhiteProgram()
    {
        // Built on the first call, which needs a current context, and reused by later ones.
        static GLuint program = 0;
        if (program != 0)
            return program;
        // Doubling the position takes the quad's corners from 0.5 to 1.0 in clip space, the edges
        // of the target.
        const char* vertex = "#version 410 core\nlayout(location = 0) in vec3 position;\n"
                             "layout(location = 1) in vec2 uv;\nout vec2 texCoord;\n"
                             "void main() { texCoord = uv; gl_Position = vec4(position.xy * 2.0, 0.0, 1.0); }\n";
        const char* fragment = "#version 410 core\nin vec2 texCoord;\nout vec4 colour;\n"
                               "void main() { colour = vec4(1.0, texCoord, 1.0); }\n";
        const GLuint vs = glCreateShader(GL_VERTEX_SHADER);
        glShaderSource(vs, 1, &vertex, nullptr);
        glCompileShader(vs);
        const GLuint fs = glCreateShader(GL_FRAGMENT_SHADER);
        glShaderSource(fs, 1, &fragment, nullptr);
        glCompileShader(fs);
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        // An attached shader is only marked for deletion here; it lives on until the program lets
        // go of it.
        glDeleteShader(vs);
        glDeleteShader(fs);
        return program;
    }
};

} // namespace

TEST_F(MeshTest, QuadUvsSpanTheTopLeftCellOfTheSheet)
{
    struct Case {
        int columns, rows;
        float a, b;
    };
    // A cell is 1 / columns wide and 1 / rows high: 4 by 2 gives 0.25 by 0.5.
    const Case cases[] = {{1, 1, 1.0f, 1.0f}, {4, 2, 0.25f, 0.5f}, {2, 3, 0.5f, 1.0f / 3.0f}, {8, 1, 0.125f, 1.0f}};
    for (const auto& c : cases) {
        const Mesh* quad = GetQuadMesh(c.columns, c.rows);
        ASSERT_TRUE(quad->built_);
        ASSERT_EQ(quad->indexCount_, 6);
        const auto vertices = ReadVertices(*quad, 4);
        const std::array<glm::vec3, 4> positions = {glm::vec3(0.5f, 0.5f, 0), glm::vec3(0.5f, -0.5f, 0),
                                                    glm::vec3(-0.5f, -0.5f, 0), glm::vec3(-0.5f, 0.5f, 0)};
        const std::array<glm::vec2, 4> uvs = {glm::vec2(c.a, 0), glm::vec2(c.a, c.b), glm::vec2(0, c.b),
                                              glm::vec2(0, 0)};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(vertices[i].position, positions[i]) << c.columns << "x" << c.rows << " vertex " << i;
            EXPECT_EQ(vertices[i].uv, uvs[i]) << c.columns << "x" << c.rows << " vertex " << i;
        }
        // The two triangles share the diagonal between vertex 1 (bottom right) and vertex 3 (top
        // left).
        EXPECT_EQ(ReadIndices(*quad), (std::vector<unsigned>{3, 1, 0, 1, 2, 3}));
    }
}

TEST_F(MeshTest, QuadsAreSharedPerGrid)
{
    EXPECT_EQ(GetQuadMesh(1, 1), GetQuadMesh(1, 1));
    // Both grids have six cells, so a lookup by cell count alone would confuse them.
    EXPECT_NE(GetQuadMesh(2, 3), GetQuadMesh(3, 2));
    EXPECT_NE(GetQuadMesh(2, 3)->vao_, GetQuadMesh(3, 2)->vao_);
    EXPECT_EQ(GetQuadMesh(0, -2), GetQuadMesh(1, 1)) << "counts below 1 read as 1";
}

TEST_F(MeshTest, QuadDrawsAcrossTheMiddleOfTheTarget)
{
    KestrinTest::OffscreenTarget target(32, 32);
    target.Clear();
    glDisable(GL_DEPTH_TEST);
    glUseProgram(WhiteProgram());
    GetQuadMesh(1, 1)->Draw();
    glUseProgram(0);
    // The quad covers the whole target; the uv (v = 0 at the top) shows in the green and blue channels.
    const auto topLeft = target.ReadPixel(0, 31);
    const auto bottomRight = target.ReadPixel(31, 0);
    EXPECT_EQ(topLeft.r, 255);
    // Pixel centres lie half a pixel inside the edge: 0.5 / 32 of 255 is about 4 here, and 31.5 /
    // 32 is about 251 in the opposite corner.
    EXPECT_LT(topLeft.g, 8);
    EXPECT_LT(topLeft.b, 8);
    EXPECT_GT(bottomRight.g, 247);
    EXPECT_GT(bottomRight.b, 247);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshTest, EmptyMeshDrawsNothing)
{
    KestrinTest::OffscreenTarget target(8, 8);
    target.Clear();
    Mesh empty;
    empty.Build({}, {});
    glUseProgram(WhiteProgram());
    // Created after Build, so it captures only what the draw prints.
    KestrinEngine::ScopedMessageSink streams;
    empty.Draw();
    EXPECT_EQ(streams.TakeOutput(), "");
    glUseProgram(0);
    EXPECT_EQ(target.ReadPixel(4, 4), KestrinTest::Pixel(0, 0, 0, 255));
    empty.Release();
}

TEST_F(MeshTest, BuildFlattensVerticesInOrder)
{
    Mesh mesh;
    const std::vector<MeshVertex> vertices = {{{1, 2, 3}, {0.25f, 0.75f}}, {{-1, -2, -3}, {1, 0}}, {{0, 0, 0}, {0, 1}}};
    // The indices are deliberately out of order, so sorting or renumbering them would show.
    mesh.Build(vertices, {0, 2, 1});
    const auto read = ReadVertices(mesh, 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(read[i].position, vertices[i].position);
        EXPECT_EQ(read[i].uv, vertices[i].uv);
    }
    EXPECT_EQ(ReadIndices(mesh), (std::vector<unsigned>{0, 2, 1}));
    mesh.Release();
}
