// Bezier meshes: curve storage order, waiting for the shader, and a drawn ribbon read back.
#include "Graphics/BezierMesh.h"

#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "support/GLTestContext.h"
#include "support/ScopedWorkingDirectory.h"

#include <gtest/gtest.h>

using KestrinEngine::BezierMesh;
using KestrinEngine::MeshVertex;
using KestrinEngine::ResourceManager;

namespace {

// Checks the order in which curves are stored and the moment from which they are drawn, using a
// real OpenGL context. A mesh asks the resource manager for its shader, and until the manager's
// queue has been loaded, drawing leaves both the mesh and the target untouched. After that, pixels
// read back from an offscreen target show where the ribbon lies.
const MeshVertex Start{{-0.8f, -0.4f, 0.0f}, {0.0f, 0.5f}};
const MeshVertex End{{0.8f, -0.4f, 0.0f}, {1.0f, 0.5f}};
const MeshVertex Control{{0.0f, 0.8f, 0.0f}, {0.0f, 0.0f}};

bool SameVertex(const MeshVertex& a, const MeshVertex& b)
{
    return a.position == b.position && a.uv == b.uv;
}

class BezierMeshTest : public KestrinTest::GLTestContext {
protected:
    // Declared before the manager, so the working directory is set before the manager exists and
    // the manager is destroyed first.
    KestrinTest::ScopedWorkingDirectory inSource_{KestrinTest::ScopedWorkingDirectory::SourceRoot()};
    ResourceManager resources_{1};
};

} // namespace

TEST_F(BezierMeshTest, CurvesAreStoredAsStartControlEnd)
{
    BezierMesh mesh(resources_);
    EXPECT_EQ(mesh.GetShader()->GetName(), "Bezier");
    EXPECT_EQ(mesh.GetShader()->GetUserCount(), 1);
    // The arguments come as start, end, control, but the control point is stored in the middle.
    // Two equal curves still share no vertices: the indices simply count from 0 to 5.
    mesh.AddCurve(Start, End, Control);
    mesh.AddCurve(Start, End, Control);
    const MeshVertex expected[] = {Start, Control, End, Start, Control, End};
    ASSERT_EQ(mesh.GetVertices().size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(SameVertex(mesh.GetVertices()[i], expected[i])) << i;
    EXPECT_EQ(mesh.GetIndices(), (std::vector<unsigned>{0, 1, 2, 3, 4, 5}));
    EXPECT_FALSE(mesh.IsBuilt());
}

TEST_F(BezierMeshTest, DrawsNothingUntilTheShaderHasLoadedThenARibbonAlongTheCurve)
{
    KestrinTest::OffscreenTarget target(64, 64);
    target.Clear();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    {
        BezierMesh mesh(resources_);
        mesh.AddCurve(Start, End, Control);
        mesh.Draw(glm::mat4(1.0f), 32, 0.1f, glm::vec4(1, 0, 0, 1));
        EXPECT_FALSE(mesh.IsBuilt());
        EXPECT_FALSE(mesh.GetMesh().built_) << "nothing is uploaded before the shader loads";
        EXPECT_EQ(target.ReadPixel(32, 38), KestrinTest::Pixel(0, 0, 0, 255));
    }

    KestrinEngine::ScopedMessageSink streams;
    resources_.LoadQueued();
    EXPECT_EQ(streams.TakeOutput(), "");

    BezierMesh mesh(resources_);
    mesh.AddCurve(Start, End, Control);
    streams.TakeOutput();
    mesh.Draw(glm::mat4(1.0f), 32, 0.1f, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(streams.TakeOutput(), "");
    EXPECT_TRUE(mesh.IsBuilt());
    // The curve's middle lies at y = 0.25 * -0.4 + 0.5 * 0.8 + 0.25 * -0.4 = 0.2, pixel row 38 of 64.
    EXPECT_EQ(target.ReadPixel(32, 38), KestrinTest::Pixel(255, 0, 0, 255));
    EXPECT_EQ(target.ReadPixel(32, 50), KestrinTest::Pixel(0, 0, 0, 255));
    // Row 20 lies at y = 20.5 / 32 - 1, about -0.36, between the end points' height of -0.4 and
    // the curve at 0.2. Black there means the area under the curve is not filled.
    EXPECT_EQ(target.ReadPixel(32, 20), KestrinTest::Pixel(0, 0, 0, 255));
    glUseProgram(0);
}
