// What a camera puts on the window: drawables in its depth range, the fade to black, the frame-rate counter,
// the bloom blur, framebuffers that survive resizes and a minimised window.
#include "Core/EventListener.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GraphicsSettings.h"
#include "Graphics/Shader.h"
#include "Graphics/Sprite.h"

#include "support/RenderScene.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::Pixel;

namespace {

// Each test builds a small scene, runs the camera over it and reads the result back from the
// window or from the camera's own GL objects. PixelAt takes world positions, while ReadPixel takes
// window pixels counted from the bottom left. Shaders and textures must be named before LoadAll
// and loaded before the frame that uses them. The bloom factor and switch are process-wide, so a
// test that changes them saves both first and puts them back at its end.
class CameraRenderTest : public KestrinTest::RenderScene {
protected:
    // The texture is named before LoadAll so that this call loads it. At scale 4 the quad reaches
    // 2 units to each side of the centre, which the edge positions in the bloom tests rely on.
    Sprite* AddWhiteQuad(float z)
    {
        GameObject* object = AddObject("Quad", glm::vec3(0, 0, z), glm::vec2(4, 4));
        Sprite* sprite = object->AddComponent<Sprite>();
        sprite->SetTexture("DEMO_White.png");
        LoadAll();
        WakeAll();
        return sprite;
    }

    // Sums the colour channels from 0 to 765, so a limit of 3 * 150 asks for an average of 150.
    // Alpha is left out, which lets opaque black count as 0.
    static int Brightness(const Pixel& p) { return p.r + p.g + p.b; }

    // The brightest pixel of a window rectangle.
    static int BrightestIn(int x0, int y0, int x1, int y1)
    {
        // x1 and y1 are exclusive, and an empty rectangle gives 0, the same as a black one.
        int best = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                best = std::max(best, Brightness(ReadPixel(x, y)));
        return best;
    }
};

} // namespace

TEST_F(CameraRenderTest, QuadInTheDepthRangeIsBrightOverBlack)
{
    AddWhiteQuad(10.0f);
    Render();
    EXPECT_GT(Brightness(PixelAt(0, 0)), 3 * 150) << "the quad at the centre";
    EXPECT_EQ(Brightness(PixelAt(5, 5)), 0) << "the background";
    EXPECT_EQ(Brightness(PixelAt(-9, 9)), 0);
}

TEST_F(CameraRenderTest, QuadAtDepthZeroIsClippedAway)
{
    AddWhiteQuad(0.0f);
    Render();
    EXPECT_EQ(Brightness(PixelAt(0, 0)), 0);
}

TEST_F(CameraRenderTest, FadeOutEndsBlack)
{
    AddWhiteQuad(10.0f);
    camera_->FadeOut(1.0f);
    // One step covers 0.5 of a fade of length 1.0. Three steps add up to 1.5, so the last check
    // also shows that the picture stays black once the fade has run past its end.
    const Events::LogicUpdate half{0.5, 1.0, nullptr, nullptr};
    camera_->LogicUpdate(&half);
    Render();
    const int halfway = Brightness(PixelAt(0, 0));
    // Without this check the test would also pass if the quad had never been drawn.
    EXPECT_GT(halfway, 0);
    camera_->LogicUpdate(&half);
    camera_->LogicUpdate(&half);
    Render();
    EXPECT_EQ(Brightness(PixelAt(0, 0)), 0) << "faded out; halfway it was " << halfway;
}

TEST_F(CameraRenderTest, FrameRateCounterLightsTheTopLeftCorner)
{
    camera_->InitTextRendering(resources_->GetShader("DebugText"));
    LoadAll();
    Render();
    // Half a second of 60 frames per second with the counter off, then one drawn frame.
    Events::DebugDraw draw{1.0f / 60, 1.0f, 1.0f / 60, camera_, {}, 0};
    for (int i = 0; i < 30; ++i)
        camera_->DrawPerformanceOverlay(&draw);
    glFinish();
    // Rows count from the bottom, so the top 40 rows start at WindowHeight - 40.
    EXPECT_EQ(BrightestIn(0, WindowHeight - 40, 80, WindowHeight), 0) << "F2 off: nothing drawn";
    draw.showProfiler = 1;
    camera_->DrawPerformanceOverlay(&draw);
    glFinish();
    EXPECT_EQ(camera_->GetShownFps(), 60);
    EXPECT_GT(BrightestIn(0, WindowHeight - 40, 80, WindowHeight), 3 * 150) << "the figure in the corner";
    // Starting at x = 100 keeps this area clear of the 80 pixels searched for the figure.
    EXPECT_EQ(BrightestIn(100, 0, WindowWidth, 200), 0) << "and nothing elsewhere";
}

TEST_F(CameraRenderTest, BloomSpreadsABrightQuadBeyondItsEdges)
{
    Sprite* sprite = AddWhiteQuad(10.0f);
    sprite->SetTint(4.0f, 4.0f, 4.0f, 1.0f); // brighter than white: it reaches the bright-part target
    const float savedFactor = BloomQualityFactor.load();
    const bool savedSwitch = BloomSwitch.load();
    BloomQualityFactor = 1.0f;
    BloomSwitch = true;
    // Just outside the quad's edge (at x = 2 world units, 12.8 pixels each).
    const float outside = 2.0f + 0.15f;

    // The same point is dark here, so light found there later can come only from the blur. It lies
    // 0.15 * 12.8, about 1.9 pixels, past the edge.
    camera_->SetUseBloom(false);
    Render();
    EXPECT_EQ(Brightness(PixelAt(outside, 0)), 0) << "without bloom the edge is sharp";

    camera_->SetUseBloom(true);
    camera_->SetPostFXShader("BloomPostProcess");
    LoadAll();
    Render();
    EXPECT_GT(Brightness(PixelAt(outside, 0)), 0) << "the blur reaches past the edge";
    EXPECT_GT(Brightness(PixelAt(0, outside)), 0) << "in both directions";

    // A quad no brighter than white has no bright part: the blur, reading the bright target on unit 0 even
    // when another unit was left active, adds nothing beyond its edge.
    sprite->SetTint(1.0f, 1.0f, 1.0f, 1.0f);
    // The frame is run step by step so that GL state can be disturbed between drawing the scene
    // and blurring it.
    ClearDefaultFramebuffer();
    camera_->BeginFrame();
    const Events::Draw draw{camera_, 0.0, 1.0};
    Events::SendEvent(space_.get(), draw);
    // Leaves unit 1 active with the scene's colours bound. A blur that bound its input without
    // first selecting unit 0 would sample the wrong texture and spread the white quad past its
    // edge.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, camera_->GetColorBuffer(0));
    camera_->PostProcess();
    glFinish();
    EXPECT_EQ(Brightness(PixelAt(outside, 0)), 0) << "the blur read the scene instead of its bright part";
    // The quad is made bright again so that the dark edge below is due to the switch and not to a
    // missing bright part.
    sprite->SetTint(4.0f, 4.0f, 4.0f, 1.0f);

    BloomSwitch = false;
    Render();
    EXPECT_EQ(Brightness(PixelAt(outside, 0)), 0) << "the global switch turns the blur off";
    BloomQualityFactor = savedFactor;
    BloomSwitch = savedSwitch;
}

TEST_F(CameraRenderTest, BrightPartIsDrawnOnlyWhileTheBlurOrTheFinalPassReadsIt)
{
    AddWhiteQuad(10.0f);
    const float savedFactor = BloomQualityFactor.load();
    const bool savedSwitch = BloomSwitch.load();
    BloomQualityFactor = 1.0f;
    struct Case {
        bool bloomSwitch;
        bool useBloom;
        const char* finalPass;
        bool drawn;
    };
    // The bright part is expected when the switch and the camera's bloom are both on, or when the
    // final pass is BloomPostProcess. The second row shows that the switch alone is not enough,
    // and the fourth that the final pass alone is. The last row repeats the first to show that the
    // bright part is dropped again after it was in use.
    for (const Case& c : {Case{false, false, "BasicPostProcess", false}, Case{true, false, "BasicPostProcess", false},
                          Case{true, true, "BasicPostProcess", true}, Case{false, false, "BloomPostProcess", true},
                          Case{false, false, "BasicPostProcess", false}}) {
        BloomSwitch = c.bloomSwitch;
        camera_->SetUseBloom(c.useBloom);
        camera_->SetPostFXShader(c.finalPass);
        LoadAll();
        Render();
        EXPECT_EQ(camera_->DrawsBrightPart(), c.drawn)
            << c.finalPass << " switch " << c.bloomSwitch << " bloom " << c.useBloom;
        // Changing the set of draw targets must not lose the scene itself.
        EXPECT_GT(Brightness(PixelAt(0, 0)), 200) << c.finalPass;
    }
    BloomQualityFactor = savedFactor;
    BloomSwitch = savedSwitch;
}

TEST_F(CameraRenderTest, ResizingReplacesTheFramebuffersAndLeavesTheWindowBound)
{
    const GLuint before = camera_->GetHdrFramebuffer();
    ASSERT_NE(before, 0u);
    camera_->SetScreenSize(128, 64);
    // Starts at -1 so that a query that writes nothing cannot pass for the window's framebuffer 0.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, 0) << "the window's framebuffer is bound again";
    // This also requires that the new framebuffer does not take over the old name, since
    // glIsFramebuffer would then be true again.
    EXPECT_EQ(glIsFramebuffer(before), GL_FALSE) << "the old framebuffer was deleted";
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, camera_->GetColorBuffer(0));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    EXPECT_EQ(width, 128);
    EXPECT_EQ(camera_->GetScreenSize(), glm::vec2(128, 64));
}

TEST_F(CameraRenderTest, BlurTargetsAreMadeByTheFirstBlurAtTheScreenSize)
{
    const float savedFactor = BloomQualityFactor.load();
    const bool savedSwitch = BloomSwitch.load();
    // Half quality, yet the width checked at the end is the full 128: the factor does not shrink
    // the blur targets.
    BloomQualityFactor = 0.5f;
    BloomSwitch = true;
    AddWhiteQuad(10.0f)->SetTint(4.0f, 4.0f, 4.0f, 1.0f);
    camera_->SetPostFXShader("BloomPostProcess");
    LoadAll();
    Render();
    // The final pass is already BloomPostProcess here, so choosing that shader alone does not
    // create the targets.
    EXPECT_EQ(camera_->GetPingPongBuffer(0), 0u) << "a camera without bloom has none";

    camera_->SetUseBloom(true);
    Render();
    const GLuint first = camera_->GetPingPongBuffer(0);
    ASSERT_NE(first, 0u);
    EXPECT_NE(camera_->GetPingPongBuffer(1), 0u);
    const float outside = 2.0f + 0.15f;
    EXPECT_GT(Brightness(PixelAt(outside, 0)), 0) << "the first blur is drawn";

    camera_->SetScreenSize(128, 64);
    EXPECT_EQ(glIsTexture(first), GL_FALSE) << "a resize deletes them";
    EXPECT_EQ(camera_->GetPingPongBuffer(0), 0u);
    // The resize leaves the names at 0, so a frame has to be drawn before there is a texture to
    // measure.
    Render();
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, camera_->GetPingPongBuffer(1));
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(width, 128) << "the next blur makes them at the new size";
    BloomQualityFactor = savedFactor;
    BloomSwitch = savedSwitch;
}

TEST_F(CameraRenderTest, MinimisedWindowKeepsTheLastFramebuffers)
{
    const GLuint before = camera_->GetHdrFramebuffer();
    // Covers both sides zero, one side zero, a side below one pixel and a negative side. One bad
    // side is enough for the whole size to be ignored.
    for (const glm::vec2 size : {glm::vec2(0, 0), glm::vec2(256, 0), glm::vec2(0.5f, 200), glm::vec2(-5, 100)}) {
        ScopedMessageSink streams;
        camera_->SetScreenSize(size.x, size.y);
        EXPECT_EQ(streams.TakeOutput(), "") << size.x << " x " << size.y;
        EXPECT_EQ(camera_->GetHdrFramebuffer(), before);
        // The reported size must stay with the framebuffers that were kept; otherwise the two
        // would disagree in the next frame.
        EXPECT_EQ(camera_->GetScreenSize(), glm::vec2(WindowWidth, WindowHeight));
    }
    AddWhiteQuad(10.0f);
    Render();
    EXPECT_GT(Brightness(PixelAt(0, 0)), 3 * 150) << "the camera still draws";
}

TEST_F(CameraRenderTest, ConsoleScreenFillsRectanglesAndDrawsTextInPixels)
{
    camera_->InitTextRendering(resources_->GetShader("DebugText"));
    LoadAll();
    Render();
    ConsoleScreen& screen = *camera_;
    EXPECT_EQ(screen.GetScreenSize(), glm::vec2(WindowWidth, WindowHeight));
    screen.FillRect(glm::vec2(0, 0), glm::vec2(64, 32), glm::vec4(1, 1, 1, 1));
    glFinish();
    // The filled area ends at x = 64 and y = 32. The points lie two or three pixels to either side
    // of those edges, so a small error in scale or position shows.
    EXPECT_GT(Brightness(ReadPixel(2, 2)), 3 * 250);
    EXPECT_GT(Brightness(ReadPixel(61, 29)), 3 * 250);
    EXPECT_EQ(Brightness(ReadPixel(66, 2)), 0);
    EXPECT_EQ(Brightness(ReadPixel(2, 34)), 0);
    screen.RenderText("WWW", 100, 100, 25, glm::vec4(0, 1, 0, 1));
    glFinish();
    // Green text has one lit channel and can reach only 255, hence a limit of 150 instead of 3 *
    // 150. Text of size 25 from y = 100 should end near 125, which leaves the rows from 130 dark.
    EXPECT_GT(BrightestIn(100, 100, 160, 125), 150) << "about 25 pixels of text above the baseline";
    EXPECT_EQ(BrightestIn(100, 130, 160, 160), 0);
}
