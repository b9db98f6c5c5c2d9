// The shared hidden GL window of the test process.
#include "support/GLTestContext.h"

#include <cstdlib>
#include <string>

namespace KestrinTest {

namespace {

// State of the single attempt to create the context. A non-null context means success; otherwise
// error holds the reason once tried is set.
struct SharedContext {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool tried = false;
    std::string error;
};

// Built on first use. It holds raw pointers, so its destruction at process exit leaves the window
// and context alone.
SharedContext& Shared()
{
    static SharedContext shared;
    return shared;
}

bool CreateSharedContext(SharedContext& shared)
{
    // SDL counts subsystem starts, so this also succeeds when video is already running.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        shared.error = std::string("SDL video could not start: ") + SDL_GetError();
        return false;
    }
    // These attributes must be set before the window is created, because SDL chooses the window's
    // pixel format from them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 4);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    shared.window = SDL_CreateWindow("Kestrin GL test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                     GLTestContext::WindowWidth, GLTestContext::WindowHeight,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (shared.window == nullptr) {
        shared.error = std::string("no GL window: ") + SDL_GetError();
        return false;
    }
    shared.context = SDL_GL_CreateContext(shared.window);
    if (shared.context == nullptr) {
        shared.error = std::string("no OpenGL 4.1 core context: ") + SDL_GetError();
        return false;
    }
    // Makes GLEW load entry points even when its extension check does not report them, as can
    // happen on a core context. glewInit needs a current context, which SDL_GL_CreateContext has
    // just provided.
    glewExperimental = GL_TRUE;
    const GLenum glew = glewInit();
    if (glew != GLEW_OK) {
        shared.error = std::string("GLEW failed: ") + reinterpret_cast<const char*>(glewGetErrorString(glew));
        return false;
    }
    // glewInit may leave an error from its probing on a core context; tests start with a clean queue.
    while (glGetError() != GL_NO_ERROR) {
    }
    return true;
}

} // namespace

bool GLTestContext::EnsureContext(std::string* error)
{
    SharedContext& shared = Shared();
    if (!shared.tried) {
        // Set before the attempt, so a failure is remembered: later tests get the stored reason at
        // once instead of trying again.
        shared.tried = true;
        if (!CreateSharedContext(shared)) {
            // Creation can fail halfway; a GLEW failure, for example, leaves both a window and a
            // context. The context goes before its window, and the nulls make the check below
            // report failure.
            if (shared.context != nullptr)
                SDL_GL_DeleteContext(shared.context);
            if (shared.window != nullptr)
                SDL_DestroyWindow(shared.window);
            shared.context = nullptr;
            shared.window = nullptr;
        }
    }
    // Repeated on each call, because code under test may have made another context current.
    if (shared.context != nullptr)
        SDL_GL_MakeCurrent(shared.window, shared.context);
    else if (error != nullptr)
        *error = shared.error;
    return shared.context != nullptr;
}

SDL_Window* GLTestContext::Window()
{
    return Shared().window;
}

void GLTestContext::SetUp()
{
    std::string error;
    // A fatal failure here makes GoogleTest skip the test body, so no GL call runs without a
    // context.
    ASSERT_TRUE(EnsureContext(&error)) << error << " (GL tests need a display: run them under xvfb-run)";
    // Only the framebuffer binding and viewport are reset between tests; other GL state carries
    // over in the shared context.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, WindowWidth, WindowHeight);
}

Pixel GLTestContext::ReadPixel(int x, int y)
{
    Pixel pixel(0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel[0]);
    return pixel;
}

std::vector<std::uint8_t> GLTestContext::ReadPixels(int x, int y, int width, int height)
{
    // Four bytes per pixel without row padding: in a block 10 wide, pixel (2, 1) starts at byte (1
    // * 10 + 2) * 4 = 48.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

// glClear obeys the scissor test and the write masks, so a test that changed them must restore
// them first for a full clear.
void GLTestContext::ClearDefaultFramebuffer()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, WindowWidth, WindowHeight);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height)
{
    // The caller's texture binding survives the target's creation.
    GLint previousTexture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter would make it incomplete for
    // sampling.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // A non-fatal check, since gtest's ASSERT macros cannot be used in a constructor.
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    Bind();
}

OffscreenTarget::~OffscreenTarget()
{
    // Needs the shared context current. The window's framebuffer is bound again, but the viewport
    // keeps the target's size.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteTextures(1, &colour_);
}

void OffscreenTarget::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, width_, height_);
}

// Leaves the target bound for drawing, so a test can draw right after it.
void OffscreenTarget::Clear(const glm::vec4& colour) const
{
    Bind();
    glClearColor(colour.r, colour.g, colour.b, colour.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Pixel OffscreenTarget::ReadPixel(int x, int y) const
{
    // Changes only the read binding, so drawing continues into whatever framebuffer was bound for
    // it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    return GLTestContext::ReadPixel(x, y);
}

// Alpha counts like the colours. With tolerance 2, channel values 250 and 252 match, but 250 and
// 253 do not.
bool PixelNear(const Pixel& a, const Pixel& b, int tolerance)
{
    for (int i = 0; i < 4; ++i)
        if (std::abs(int(a[i]) - int(b[i])) > tolerance)
            return false;
    return true;
}

} // namespace KestrinTest
