// The bundled standard shaders draw what the engine's drawables expect of them: sheet cells, mirroring and
// tint ("minimal"), glyph coverage ("text"), per-instance matrices and colour over life ("Particle"), boxes at
// any depth ("SolidColor") and full-screen passes that keep the picture's orientation and fade it out.
#include "Core/ScopedMessageSink.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"

#include "support/GLTestContext.h"
#include "support/ScopedWorkingDirectory.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using KestrinEngine::GetQuadMesh;
using KestrinEngine::Graphics::Shader;
using KestrinTest::Pixel;

namespace {

// Runs each bundled shader directly through GL, without sprites or a scene, and reads the result
// from a small offscreen target. A test makes its textures, creates and clears a target, gets the
// shader from Loaded, sets uniforms and draws a quad. The draw samples whatever texture is bound,
// and MakeTexture leaves its new one bound to the active unit. Shaders and textures belong to the
// fixture, so they last for one test and are shared by its cases.
class StandardShadersTest : public KestrinTest::GLTestContext {
protected:
    void SetUp() override
    {
        KestrinTest::GLTestContext::SetUp();
        // Both are off so that the shader's raw output is read. Without blending, a fragment with
        // alpha 0 would still overwrite the target, so an untouched pixel proves a discard.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
    }

    // This runs before the fixture's members are destroyed, so no shader is still current then; GL
    // puts off deleting a program that is in use.
    void TearDown() override
    {
        glUseProgram(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    Shader& Loaded(const std::string& name)
    {
        // operator[] adds an empty pointer for a new name, and that marks the shader as not yet
        // loaded. Uniforms set on a cached shader keep their values, so cases that share one must
        // set whatever differs between them.
        auto& shader = shaders_[name];
        if (!shader) {
            // Shader files are found relative to the working directory, which is changed only
            // until the end of this block.
            KestrinTest::ScopedWorkingDirectory inSource(KestrinTest::ScopedWorkingDirectory::SourceRoot());
            shader = std::make_unique<Shader>(name.c_str(), 0);
            KestrinEngine::ScopedMessageSink streams;
            shader->Load();
            // Any message printed during loading, even a mere warning, fails the test.
            EXPECT_EQ(streams.TakeOutput(), "") << name;
        }
        shader->Use();
        return *shader;
    }

    // A nearest-sampled texture of `width` x `height` texels, rows from the bottom up as GL stores them.
    GLuint MakeTexture(int width, int height, const std::vector<Pixel>& texels, GLenum format = GL_RGBA)
    {
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // GL pads rows to 4 bytes by default, but a GL_RED row of two texels has only 2 bytes, so
        // it would read past the data meant for it.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        std::vector<unsigned char> bytes;
        for (const Pixel& texel : texels) {
            bytes.push_back(texel.r);
            // GL_RED stores one byte per texel, taken from the red channel; the other three
            // channels are ignored.
            if (format == GL_RGBA)
                bytes.insert(bytes.end(), {texel.g, texel.b, texel.a});
        }
        glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RGBA ? GL_RGBA8 : GL_R8, width, height, 0, format, GL_UNSIGNED_BYTE,
                     bytes.data());
        // The default minifying filter needs mipmaps, and a texture without them is incomplete and
        // does not show its texels. Nearest sampling also keeps neighbouring colours from mixing.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        textures_.push_back(texture);
        return texture;
    }

    ~StandardShadersTest() override
    {
        if (!textures_.empty())
            glDeleteTextures(static_cast<GLsizei>(textures_.size()), textures_.data());
    }

    std::map<std::string, std::unique_ptr<Shader>> shaders_;
    std::vector<GLuint> textures_;
};

const Pixel Red(255, 0, 0, 255), Green(0, 255, 0, 255), Blue(0, 0, 255, 255), White(255, 255, 255, 255),
    Black(0, 0, 0, 255);

} // namespace

TEST_F(StandardShadersTest, MinimalShowsTheSheetCellMirroredAndTinted)
{
    // A 4 x 1 sheet of two cells, each two texels wide: red green | blue white.
    MakeTexture(4, 1, {Red, Green, Blue, White});
    struct Case {
        glm::vec2 offset;
        int mirror;
        glm::vec4 tint;
        Pixel left, right;
    };
    // The tinted case multiplies by channel: blue x (0.5, 1, 0) leaves nothing, and white gives
    // (127.5, 255, 0). That half step is why the comparison allows a small difference.
    const Case cases[] = {
        {{0.0f, 0.0f}, 0, glm::vec4(1), Red, Green},
        {{0.5f, 0.0f}, 0, glm::vec4(1), Blue, White},
        {{0.0f, 0.0f}, 1, glm::vec4(1), Green, Red},
        {{0.5f, 0.0f}, 1, glm::vec4(1), White, Blue},
        {{0.5f, 0.0f}, 0, glm::vec4(0.5f, 1.0f, 0.0f, 1.0f), Pixel(0, 0, 0, 255), Pixel(128, 255, 0, 255)},
    };
    for (const auto& c : cases) {
        KestrinTest::OffscreenTarget target(8, 8);
        target.Clear();
        Shader& shader = Loaded("minimal");
        // The quad is one unit wide around the origin, so doubling it fills clip space from -1 to
        // 1. Columns 0 to 3 of the target then show the left texel and 4 to 7 the right one.
        shader.SetUniform("object_to_world_transform", glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
        shader.SetUniform("world_to_screen_transform", glm::mat4(1.0f));
        shader.SetUniform("texOffset", c.offset);
        shader.SetUniform("frameSize", glm::vec2(0.5f, 1.0f));
        shader.SetUniform("mirrorX", c.mirror);
        shader.SetUniform4f("tint", c.tint);
        // The mesh is asked for with the sheet's two columns, matching the frame width of 0.5.
        GetQuadMesh(2, 1)->Draw();
        EXPECT_TRUE(KestrinTest::PixelNear(target.ReadPixel(1, 4), c.left))
            << "offset " << c.offset.x << " mirror " << c.mirror;
        EXPECT_TRUE(KestrinTest::PixelNear(target.ReadPixel(6, 4), c.right))
            << "offset " << c.offset.x << " mirror " << c.mirror;
    }
}

TEST_F(StandardShadersTest, MinimalWritesNothingForTransparentTexels)
{
    MakeTexture(1, 1, {Pixel(255, 255, 255, 0)});
    KestrinTest::OffscreenTarget target(8, 8);
    target.Clear(glm::vec4(0, 0, 1, 1));
    // GL writes depth only while the depth test is enabled. Without this line the depth check
    // below would pass even if the texel were not discarded.
    glEnable(GL_DEPTH_TEST);
    Shader& shader = Loaded("minimal");
    shader.SetUniform("object_to_world_transform", glm::scale(glm::mat4(1.0f), glm::vec3(2.0f)));
    shader.SetUniform("world_to_screen_transform", glm::mat4(1.0f));
    // texOffset and mirrorX are not set: uniforms of a newly linked program start at zero unless
    // the shader gives them a value.
    shader.SetUniform("frameSize", glm::vec2(1.0f));
    shader.SetUniform4f("tint", glm::vec4(1));
    GetQuadMesh(1, 1)->Draw();
    GLfloat depth = 0;
    glReadPixels(4, 4, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &depth);
    glDisable(GL_DEPTH_TEST);
    EXPECT_EQ(target.ReadPixel(4, 4), Blue);
    EXPECT_EQ(depth, 1.0f) << "a discarded texel leaves the depth buffer alone";
}

TEST_F(StandardShadersTest, TextUsesGlyphCoverageAsAlpha)
{
    // A glyph bitmap: full coverage in the left column, none in the right.
    MakeTexture(2, 1, {Pixel(255, 0, 0, 0), Pixel(0, 0, 0, 0)}, GL_RED);
    KestrinTest::OffscreenTarget target(8, 8);
    target.Clear();
    Shader& shader = Loaded("text");
    shader.SetUniform("object_to_world_transform", glm::mat4(1.0f));
    shader.SetUniform("world_to_screen_transform", glm::mat4(1.0f));
    shader.SetUniform4f("color", glm::vec4(0.0f, 1.0f, 0.0f, 1.0f));
    // Two triangles over the whole target, each vertex (x, y, u, v) with v = 0 at the top, as text drawers give;
    // corners in glyph pixels, 128 of which make one unit.
    const float quad[] = {-128, 128, 0, 0, -128, -128, 0, 1, 128, -128, 1, 1,
                          -128, 128, 0, 0, 128,  -128, 1, 1, 128, 128,  1, 0};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    // Position and texture coordinates travel as one four-float attribute at location 0, 16 bytes
    // per vertex.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 16, nullptr);
    glEnableVertexAttribArray(0);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
    // Column 1 has its centre at u = 1.5 / 8, about 0.19, in the covered texel; column 6 lies at
    // about 0.81, in the empty one.
    EXPECT_EQ(target.ReadPixel(1, 4), Green);
    EXPECT_EQ(target.ReadPixel(6, 4), Black) << "uncovered texels are discarded";
}

TEST_F(StandardShadersTest, ParticleInstancesUseTheirMatricesAndLife)
{
    MakeTexture(1, 1, {White});
    KestrinTest::OffscreenTarget target(16, 8);
    target.Clear();
    Shader& shader = Loaded("Particle");
    shader.SetUniform("world_to_screen_transform", glm::mat4(1.0f));
    shader.SetUniform4f("gradient_start_", glm::vec4(1, 0, 0, 1));
    shader.SetUniform4f("gradient_end_", glm::vec4(0, 0, 1, 1));
    // Two particles: one on the left at the start of its life, one on the right at its end.
    const glm::mat4 matrices[] = {glm::translate(glm::mat4(1.0f), glm::vec3(-0.5f, 0, 0)),
                                  glm::translate(glm::mat4(1.0f), glm::vec3(0.5f, 0, 0))};
    const float life[] = {0.0f, 1.0f};
    const KestrinEngine::Mesh* quad = GetQuadMesh(1, 1);
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindVertexArray(quad->vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(matrices), matrices, GL_STREAM_DRAW);
    // A matrix attribute takes four locations, here 2 to 5, one per column. The columns lie 16
    // bytes apart in a 64-byte matrix, and divisor 1 moves on to the next matrix per instance, not
    // per vertex.
    for (int column = 0; column < 4; ++column) {
        glVertexAttribPointer(2 + column, 4, GL_FLOAT, GL_FALSE, 64, reinterpret_cast<void*>(column * 16));
        glEnableVertexAttribArray(2 + column);
        glVertexAttribDivisor(2 + column, 1);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ARRAY_BUFFER, sizeof(life), life, GL_STREAM_DRAW);
    glVertexAttribPointer(6, 1, GL_FLOAT, GL_FALSE, 4, nullptr);
    glEnableVertexAttribArray(6);
    glVertexAttribDivisor(6, 1);
    glBindVertexArray(0);
    quad->DrawInstanced(2);
    // The quad mesh is shared, so its vertex array must be put back. Otherwise later draws of it
    // would still have these attributes enabled after their buffers are deleted.
    glBindVertexArray(quad->vao_);
    for (int location = 2; location <= 6; ++location) {
        glVertexAttribDivisor(location, 0);
        glDisableVertexAttribArray(location);
    }
    glBindVertexArray(0);
    glDeleteBuffers(2, buffers);
    // The instances are shifted by half a unit each way, so they fill columns 0 to 7 and 8 to 15.
    // Life 0 gives the start colour and life 1 the end colour.
    EXPECT_EQ(target.ReadPixel(4, 4), Red);
    EXPECT_EQ(target.ReadPixel(12, 4), Blue);
}

TEST_F(StandardShadersTest, SolidColorDrawsAtAnyDepth)
{
    KestrinTest::OffscreenTarget target(8, 8);
    target.Clear();
    Shader& shader = Loaded("SolidColor");
    // The console's box sits at z 90 under a screen projection, outside the depth range.
    const glm::mat4 projection = glm::ortho(0.0f, 8.0f, 0.0f, 8.0f, -1.0f, 1.0f);
    // The projection maps z to -z, so the box lands at -90, far outside the clip range of -1 to 1.
    // Turning the depth test off does not stop that clipping, so the shader itself has to bring
    // the depth into range.
    const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(4, 4, 90)), glm::vec3(8, 8, 1));
    // The uniform takes the whole product, because the box's own placement has no separate matrix
    // here.
    shader.SetUniform("projection", projection * model);
    shader.SetUniform4f("color", glm::vec4(0, 1, 0, 1));
    GetQuadMesh(1, 1)->Draw();
    EXPECT_EQ(target.ReadPixel(4, 4), Green);
}

TEST_F(StandardShadersTest, PostProcessKeepsOrientationAndFadesToBlack)
{
    // The scene: red in its lower half, blue in its upper half (GL rows from the bottom).
    const GLuint scene = MakeTexture(1, 2, {Pixel(255, 0, 0, 255), Pixel(0, 0, 255, 255)});
    // A black bloom picture adds no light, so the scene alone decides the colours read.
    const GLuint bloom = MakeTexture(1, 1, {Black});
    for (const char* name : {"BasicPostProcess", "BloomPostProcess"}) {
        // A fade of 2 checks that values beyond 1 stay black.
        for (const float fade : {0.0f, 1.0f, 2.0f}) {
            KestrinTest::OffscreenTarget target(8, 8);
            target.Clear();
            Shader& shader = Loaded(name);
            shader.SetUniform("scene", 0);
            shader.SetUniform("bloomBlur", 1);
            shader.SetUniform("exposure", 1.5f);
            shader.SetUniform("saturation", 1.0f);
            shader.SetUniform("gamma", 1.2f);
            shader.SetUniform("fade", fade);
            // MakeTexture bound both pictures to unit 0 in turn, so each is now bound to the unit
            // its sampler names. Unit 0 comes last and stays active for later texture calls.
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, bloom);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, scene);
            GetQuadMesh(1, 1)->Draw();
            const Pixel low = target.ReadPixel(4, 1), high = target.ReadPixel(4, 6);
            if (fade == 0.0f) {
                // Exposure and gamma change the brightness, so the main channel gets only a lower
                // bound, while the absent one must stay exactly 0.
                EXPECT_GT(low.r, 180) << name;
                EXPECT_EQ(low.b, 0) << name;
                EXPECT_GT(high.b, 180) << name;
                EXPECT_EQ(high.r, 0) << name;
            } else {
                EXPECT_EQ(low, Black) << name << " fade " << fade;
                EXPECT_EQ(high, Black) << name << " fade " << fade;
            }
        }
    }
}

TEST_F(StandardShadersTest, BlurSpreadsAlongItsDirectionOnly)
{
    // One bright texel in the middle of a 9 x 9 image.
    std::vector<Pixel> texels(81, Black);
    // Row 4, column 4 is index 40. The target has the image's size, so each texel matches one
    // pixel.
    texels[4 * 9 + 4] = White;
    MakeTexture(9, 9, texels);
    for (const int horizontal : {1, 0}) {
        KestrinTest::OffscreenTarget target(9, 9);
        target.Clear();
        Shader& shader = Loaded("BlurPostProcess");
        shader.SetUniform("horizontal", horizontal);
        GetQuadMesh(1, 1)->Draw();
        const Pixel alongX = target.ReadPixel(5, 4), alongY = target.ReadPixel(4, 5);
        EXPECT_GT(target.ReadPixel(4, 4).r, 40) << horizontal;
        // The bounds are low because the blur shares the texel's brightness among its neighbours.
        // Across the blur direction the value must be exactly 0.
        EXPECT_GT((horizontal ? alongX : alongY).r, 20) << horizontal;
        EXPECT_EQ((horizontal ? alongY : alongX).r, 0) << horizontal;
    }
}
