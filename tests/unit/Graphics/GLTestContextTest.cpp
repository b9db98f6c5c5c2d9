// The shared test context: a 4.1-or-later core context whose default framebuffer and off-screen targets read back.
#include "support/GLTestContext.h"

#include <gtest/gtest.h>

// Checks the fixture that the other GL tests build on: the context's version and profile, and that
// clears can be read back exactly from the window and from an off-screen target.
class GLTestContextTest : public KestrinTest::GLTestContext { };

TEST_F(GLTestContextTest, GivesACoreContextOfAtLeast41)
{
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
    // Version 4.1 becomes 41 and 3.3 becomes 33, so one comparison covers both numbers.
    EXPECT_GE(major * 10 + minor, 41);
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT);
}

TEST_F(GLTestContextTest, ReadsBackTheDefaultFramebufferAndOffscreenTargets)
{
    ClearDefaultFramebuffer();
    // The scissor limits glClear to pixels 0 to 9, so (5, 5) turns red and (20, 20) keeps the
    // earlier black.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 10, 10);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    EXPECT_EQ(ReadPixel(5, 5), KestrinTest::Pixel(255, 0, 0, 255));
    EXPECT_EQ(ReadPixel(20, 20), KestrinTest::Pixel(0, 0, 0, 255));

    KestrinTest::OffscreenTarget target(16, 16);
    target.Clear(glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(target.ReadPixel(15, 15), KestrinTest::Pixel(0, 0, 255, 255));
    // The window is red at this corner, so two blue pixels show that the read came from the
    // off-screen target.
    const auto block = ReadPixels(0, 0, 2, 1);
    EXPECT_EQ(block, (std::vector<std::uint8_t>{0, 0, 255, 255, 0, 0, 255, 255}));
}
