// Test support for everything that draws: one hidden SDL2 window with an OpenGL 4.1 core context and GLEW
// initialised, shared by every test of the process, plus framebuffer read-back. Derive a fixture from
// GLTestContext (TEST_F) and the context is current in every test; it fails the test when no display exists.
// Run such tests under xvfb-run. The window and context stay until the process ends: tearing them down at exit
// would stop the GL driver's threads while the leak checker walks them.
#pragma once

#include <GL/glew.h>
#include <SDL.h>
#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace KestrinTest {

using Pixel = glm::u8vec4;

class GLTestContext : public ::testing::Test {
public:
    // Size of the hidden window's default framebuffer.
    static constexpr int WindowWidth = 256;
    static constexpr int WindowHeight = 256;

    // Creates the shared window and context on first use; false (with the reason in `error`) when impossible.
    static bool EnsureContext(std::string* error = nullptr);
    static SDL_Window* Window();

    // Reads one pixel of the framebuffer bound for reading; (0, 0) is the bottom-left pixel, as in GL.
    static Pixel ReadPixel(int x, int y);
    // Reads a w x h block (RGBA, bottom row first) of the framebuffer bound for reading.
    static std::vector<std::uint8_t> ReadPixels(int x, int y, int width, int height);

    // Clears the default framebuffer to black with depth 1 and sets the viewport to the whole window.
    static void ClearDefaultFramebuffer();

protected:
    void SetUp() override;
};

// An off-screen RGBA8 colour target with a depth buffer, for tests that must not depend on the window's
// own framebuffer. Binds itself (draw and read) and sets the viewport on construction and on Bind; the bound
// 2D texture stays as it was.
class OffscreenTarget {
public:
    OffscreenTarget(int width, int height);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    void Bind() const;
    void Clear(const glm::vec4& colour = glm::vec4(0, 0, 0, 1)) const;
    Pixel ReadPixel(int x, int y) const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    int width_;
    int height_;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
};

// True when two pixels differ by at most `tolerance` in every channel.
bool PixelNear(const Pixel& a, const Pixel& b, int tolerance = 2);

} // namespace KestrinTest

namespace glm {
// Readable pixels in test failure messages.
inline void PrintTo(const u8vec4& pixel, std::ostream* out)
{
    *out << "(" << int(pixel.r) << ", " << int(pixel.g) << ", " << int(pixel.b) << ", " << int(pixel.a) << ")";
}
} // namespace glm
