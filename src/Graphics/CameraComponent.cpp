// CameraComponent: view matrices, framebuffers, the frame's passes, screen text and the fades.
#include "Graphics/CameraComponent.h"

#include "Core/Ease.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/Font.h"
#include "Graphics/GLError.h"
#include "Graphics/GraphicsSettings.h"
#include "Graphics/Mesh.h"
#include "Graphics/Shader.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <cstdio>

namespace KestrinEngine {

namespace {

// Draws a camera's view into an offscreen half-float framebuffer and then brings it onto the
// window. BeginFrame binds and clears that framebuffer, the scene is drawn by others, and
// PostProcess blurs the bright part and runs the final shader. SetScreenSize creates the
// framebuffer, so until it has run with a real size the frame goes straight to the window.
// brightPartDrawn_ carries BeginFrame's choice of outputs to PostProcess, and Fadedness carries
// the fade that LogicUpdate advances to the final shader. Screen text and rectangles use a
// separate projection in pixels.
Graphics::Shader* FetchShader(const std::string& name)
{
    return gResourceManager ? gResourceManager->GetShader(name) : nullptr;
}

// One colour target of a camera framebuffer: half floats, no data, the given filter and wrap.
GLuint MakeFloatTarget(GLsizei width, GLsizei height, GLint filter, GLint wrap)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // The new texture is still bound when the function returns; SetScreenSize unbinds it once its
    // framebuffer is finished.
    glBindTexture(GL_TEXTURE_2D, texture);
    // The null pointer only reserves storage: the contents are undefined until something is drawn
    // into the texture.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width, height, 0, GL_RGBA, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return texture;
}

// The status is only reported, and the caller carries on. A status that is not listed prints the
// first line alone.
void ReportIncompleteFramebuffer(GLenum status)
{
    LogMessage("ERROR::FRAMEBUFFER:: Framebuffer is not complete!\n", StandardOutput);
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: LogMessage("\tAttachment is incomplete!\n", StandardOutput); break;
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: LogMessage("\tAttachment is missing!\n", StandardOutput); break;
    case GL_FRAMEBUFFER_INCOMPLETE_DRAW_BUFFER: LogMessage("\tDraw Buffer is incomplete!\n", StandardOutput); break;
    case GL_FRAMEBUFFER_INCOMPLETE_LAYER_TARGETS: LogMessage("\tLayer Targets is incomplete!\n", StandardOutput); break;
    default: break;
    }
}

} // namespace

CameraComponent::CameraComponent(GameObject* owner) : Component(owner)
{
    // The pointer is looked up once and kept. A camera without an owner or a transform still
    // works: Position gives the origin and GetWorldToScreen the identity matrix.
    transform_ = owner ? owner->GetComponent<Transform>() : nullptr;
    postShader_.Set(FetchShader("BasicPostProcess"));
    blurShader_.Set(FetchShader("BlurPostProcess"));
    if (owner)
        owner->AddComponent<Events::EventListener<Events::LogicUpdate>>()->Connect<&CameraComponent::LogicUpdate>(this);
}

CameraComponent::~CameraComponent()
{
    // The fade step's listener lives on the owner; when only this camera goes (the editor removes it) the
    // listener stays and must not call it again.
    Events::DisconnectFrom<Events::LogicUpdate>(owner_, this);
}

void CameraComponent::CopyFrom(const CameraComponent& other)
{
    viewportSize_ = other.viewportSize_;
    // Going through SetScreenSize gives this camera framebuffers of its own instead of copying the
    // other's GL names. A source that has no screen size yet leaves this camera's framebuffers as
    // they are.
    SetScreenSize(other.screenSize_.x, other.screenSize_.y);
    clipMin = other.clipMin;
    clipMax = other.clipMax;
    Exposure = other.Exposure;
    Saturation = other.Saturation;
    clearColor = other.clearColor;
}

void CameraComponent::Register(ComponentRegistration<CameraComponent>& registration)
{
    // This is half the visible width and height in world units, not the full size that SetSize
    // takes.
    registration.Member<VariableKind::Vec2>("viewportSize_", &CameraComponent::viewportSize_);
    registration.Member<VariableKind::Float>("clipMin", &CameraComponent::clipMin);
    registration.Member<VariableKind::Float>("clipMax", &CameraComponent::clipMax);
    registration.Member<VariableKind::Float>("Exposure", &CameraComponent::Exposure);
    registration.Member<VariableKind::Float>("Saturation", &CameraComponent::Saturation);
    registration.Member<VariableKind::Vec4>("clearColor", &CameraComponent::clearColor);
    registration.Member<VariableKind::Float>("Fadedness", &CameraComponent::Fadedness);
    registration.Requires("Transform");
}

glm::vec2 CameraComponent::Position() const
{
    if (!transform_)
        return glm::vec2(0.0f);
    return glm::vec2(transform_->translation_.x, transform_->translation_.y);
}

glm::vec3 CameraComponent::GetViewPosition() const
{
    return transform_ ? transform_->translation_ : glm::vec3(0.0f);
}

// An orthographic projection centred on the camera; matrix[3] is the translation column. With the
// camera at x 10 and a half width of 20, left is -10 and right is 30, so the scale is 0.05 and the
// offset -0.5: x 10 lands on 0 and x 30 on 1. In depth, z 0.1 maps to 1 and z 100.1 to -1, so a
// larger z gives a smaller depth.
glm::mat4 CameraComponent::GetWorldToScreen() const
{
    if (!transform_)
        return glm::mat4(1.0f);
    const glm::vec2 position = Position();
    const float left = position.x - viewportSize_.x;
    const float right = position.x + viewportSize_.x;
    const float bottom = position.y - viewportSize_.y;
    const float top = position.y + viewportSize_.y;
    glm::mat4 matrix(1.0f);
    matrix[0][0] = 2.0f / (right - left);
    matrix[1][1] = 2.0f / (top - bottom);
    matrix[3][0] = -(right + left) / (right - left);
    matrix[3][1] = -(top + bottom) / (top - bottom);
    matrix[2][2] = -0.02f;
    matrix[3][2] = 1.002f;
    return matrix;
}

// An overlap test of two axis-aligned boxes that takes the full scale as the object's reach to
// each side and ignores rotation. With the camera at x 0 and a half width of 10, an object of
// scale 3 is seen at x 12 (its left edge is 9) but not at x 13, since touching edges do not count.
bool CameraComponent::IsVisible(const Transform& transform) const
{
    const glm::vec2 camera = Position();
    const glm::vec2 half = viewportSize_;
    const float ox = transform.translation_.x;
    const float oy = transform.translation_.y;
    const float sx = transform.scale_.x;
    const float sy = transform.scale_.y;
    return camera.x + half.x > ox - sx && ox + sx > camera.x - half.x && camera.y + half.y > oy - sy &&
           oy + sy > camera.y - half.y;
}

void CameraComponent::SetSize(const glm::vec2& size)
{
    // The negated comparisons refuse NaN as well as zero and negative sizes, which would make
    // GetWorldToScreen divide by zero or flip the picture.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        LogMessage("Camera size must be positive; kept the current size", Warning);
        return;
    }
    // The full size is halved for storage: 32 by 18 becomes 16 by 9, reaching that far from the
    // centre to each side.
    viewportSize_ = size * 0.5f;
}

float CameraComponent::GetLeftEdge() const
{
    return Position().x - viewportSize_.x;
}
float CameraComponent::GetRightEdge() const
{
    return Position().x + viewportSize_.x;
}
// World y grows upwards, so the top edge is the centre plus the half height.
float CameraComponent::GetTopEdge() const
{
    return Position().y + viewportSize_.y;
}
float CameraComponent::GetBottomEdge() const
{
    return Position().y - viewportSize_.y;
}

void CameraComponent::SetPostFXShader(std::string name)
{
    // BeginFrame asks the current shader anew each frame whether it reads the bright part, so a
    // switch needs no other update here.
    postShader_.Set(FetchShader(name));
}

// GL ignores the name 0 when deleting, so this also works before the first creation and when no
// blur targets were made. Setting the names back to 0 matters: PostProcess takes a zero ping-pong
// framebuffer as the sign to create the blur targets again, at the new size.
void CameraComponent::DeleteFramebuffers()
{
    glDeleteFramebuffers(1, &hdrFramebuffer_);
    glDeleteTextures(2, colorBuffers_);
    glDeleteRenderbuffers(1, &depthStencilBuffer_);
    glDeleteTextures(2, pingPongBuffers_);
    glDeleteFramebuffers(2, pingPongFramebuffers_);
    glDeleteSamplers(1, &brightPartSampler_);
    hdrFramebuffer_ = depthStencilBuffer_ = brightPartSampler_ = 0;
    colorBuffers_[0] = colorBuffers_[1] = 0;
    pingPongBuffers_[0] = pingPongBuffers_[1] = 0;
    pingPongFramebuffers_[0] = pingPongFramebuffers_[1] = 0;
}

void CameraComponent::SetScreenSize(float width, float height)
{
    const GLsizei pixelsWide = static_cast<GLsizei>(width);
    const GLsizei pixelsHigh = static_cast<GLsizei>(height);
    // A minimised window reports no area: keep the last framebuffers and projection until it comes back.
    if (!(width >= 1.0f) || !(height >= 1.0f) || pixelsWide < 1 || pixelsHigh < 1)
        return;

    screenSize_ = glm::vec2(width, height);
    // Maps pixels to clip space with the origin in the lower left corner: at a width of 1920, x 0
    // becomes -1, x 960 becomes 0 and x 1920 becomes 1.
    screenProjection_ = glm::mat4(1.0f);
    screenProjection_[0][0] = 2.0f / width;
    screenProjection_[1][1] = 2.0f / height;
    screenProjection_[2][2] = -1.0f;
    screenProjection_[3][0] = -1.0f;
    screenProjection_[3][1] = -1.0f;

    // The old targets have the old size, so they go before new ones are made. The blur targets go
    // with them and come back at the next blur.
    DeleteFramebuffers();
    glGenFramebuffers(1, &hdrFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFramebuffer_);
    // Target 0 takes the scene's colour and target 1 the bright part that the drawables write as
    // their second output.
    for (int i = 0; i < 2; ++i) {
        colorBuffers_[i] = MakeFloatTarget(pixelsWide, pixelsHigh, GL_NEAREST, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + i, GL_TEXTURE_2D, colorBuffers_[i], 0);
    }
    glGenRenderbuffers(1, &depthStencilBuffer_);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencilBuffer_);
    // Depth and stencil share one renderbuffer rather than a texture, because no pass here samples
    // them.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pixelsWide, pixelsHigh);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencilBuffer_);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ReportIncompleteFramebuffer(status);
    // Drawing that follows (the other camera, the cursor) expects the window's framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_2D, 0);
    KESTRIN_CHECK_GL();
}

void CameraComponent::CreateBlurTargets()
{
    // Made when the first blur needs them rather than with the framebuffer: a camera that never blurs (the
    // interface camera) spares two screens of half floats, which the driver fills before anything is drawn.
    const GLsizei pixelsWide = static_cast<GLsizei>(screenSize_.x);
    const GLsizei pixelsHigh = static_cast<GLsizei>(screenSize_.y);
    glGenFramebuffers(2, pingPongFramebuffers_);
    for (int i = 0; i < 2; ++i) {
        glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers_[i]);
        pingPongBuffers_[i] = MakeFloatTarget(pixelsWide, pixelsHigh, GL_LINEAR, GL_CLAMP_TO_BORDER);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, pingPongBuffers_[i], 0);
    }
    // A sampler bound to a unit overrides the filter and wrap of the texture there. It lets the
    // first blur pass read the bright part smoothly, although that texture itself was made with
    // nearest filtering.
    glGenSamplers(1, &brightPartSampler_);
    glSamplerParameteri(brightPartSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(brightPartSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(brightPartSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(brightPartSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    KESTRIN_CHECK_GL();
}

void CameraComponent::InitTextRendering(Graphics::Shader* textShader)
{
    textShader_.Set(textShader);
    // Without a screen size the projection is left for SetScreenSize to fill in; both write the
    // same matrix, so the two calls may come in either order.
    if (screenSize_.x >= 1.0f && screenSize_.y >= 1.0f) {
        screenProjection_ = glm::mat4(1.0f);
        screenProjection_[0][0] = 2.0f / screenSize_.x;
        screenProjection_[1][1] = 2.0f / screenSize_.y;
        screenProjection_[2][2] = -1.0f;
        screenProjection_[3][0] = -1.0f;
        screenProjection_[3][1] = -1.0f;
    }
    // RenderText draws nothing until these quads exist, so this method must run before any text
    // can appear.
    textQuads_.Create();
    if (gResourceManager)
        font_.Set(gResourceManager->GetResource<Font>(0, "SourceCodePro.ttf"));
    solidShader_.Set(FetchShader("SolidColor"));
}

void CameraComponent::FillRect(const glm::vec2& lowerLeft, const glm::vec2& size, const glm::vec4& colour)
{
    if (!solidShader_ || !solidShader_->IsLoaded())
        return;
    // The quad is scaled first and then moved to the rectangle's centre: a lower left of (100, 50)
    // and a size of (200, 20) put the centre at (200, 60).
    const glm::mat4 model =
        glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(lowerLeft + size * 0.5f, 0.0f)), glm::vec3(size, 1.0f));
    solidShader_->Use();
    solidShader_->SetUniform("projection", screenProjection_ * model);
    solidShader_->SetUniform4f("color", colour);
    GetQuadMesh(1, 1)->Draw();
    KESTRIN_CHECK_GL();
}

unsigned CameraComponent::BloomPassCount() const
{
    if (!useBloom_ || !BloomSwitch.load())
        return 0;
    const float factor = BloomQualityFactor.load();
    // Ten passes for each unit of quality, rounded: a factor of 1 gives 10 and 0.04 gives 0, which
    // turns the blur off. A negative or NaN factor gives 0 too.
    return factor > 0.0f ? static_cast<unsigned>(std::lround(factor * 10.0f)) : 0u;
}

bool CameraComponent::FinalPassReadsBrightPart() const
{
    // A final pass that is not linked yet is assumed to read it.
    if (!postShader_ || postShader_->GetProgram() == 0)
        return true;
    // GL answers -1 for a uniform that is not active in the linked program, which includes one
    // that is declared but never used.
    return postShader_->GetUniformLocation("bloomBlur") != -1;
}

void CameraComponent::BeginFrame()
{
    glBindFramebuffer(GL_FRAMEBUFFER, hdrFramebuffer_);
    if (screenSize_.x >= 1.0f && screenSize_.y >= 1.0f)
        glViewport(0, 0, static_cast<GLsizei>(screenSize_.x), static_cast<GLsizei>(screenSize_.y));
    // Colour attachments are not valid draw buffers for the window's framebuffer, so the outputs
    // are chosen only when the camera has its own.
    if (hdrFramebuffer_ != 0) {
        // The bright part is only worth its fill when the blur or the final pass reads it; otherwise the
        // drawables' second output goes nowhere.
        brightPartDrawn_ = (BloomPassCount() > 0 && blurShader_) || FinalPassReadsBrightPart();
        const GLenum attachments[2] = {GL_COLOR_ATTACHMENT0,
                                       brightPartDrawn_ ? GLenum(GL_COLOR_ATTACHMENT1) : GLenum(GL_NONE)};
        glDrawBuffers(2, attachments);
    }
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    // The clear reaches the draw buffers chosen above, so it has to follow glDrawBuffers; when the
    // bright part is enabled, it starts from the clear colour as well.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    KESTRIN_CHECK_GL();
}

void CameraComponent::PostProcess()
{
    // Done before the early return, so that whatever draws next finds the window's framebuffer and
    // no depth test in either case.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    // Without framebuffers (no screen size yet) the frame was drawn straight onto the window.
    if (hdrFramebuffer_ == 0)
        return;
    Mesh* quad = GetQuadMesh(1, 1);

    // A bright part not drawn this frame (bloom switched on since BeginFrame) is not blurred.
    const unsigned passes = brightPartDrawn_ ? BloomPassCount() : 0;
    if (passes > 0 && blurShader_) {
        if (pingPongFramebuffers_[0] == 0)
            CreateBlurTargets();
        blurShader_->Use();
        blurShader_->SetUniform("image", 0);
        // The blur reads its input on unit 0 whatever unit the previous final pass left active.
        glActiveTexture(GL_TEXTURE0);
        // The index names both the direction and the target. Pass 0 writes buffer 1 from the
        // bright part, pass 1 writes buffer 0 from buffer 1, and so on.
        int horizontal = 1;
        bool first = true;
        for (unsigned pass = 0; pass < passes; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, pingPongFramebuffers_[horizontal]);
            blurShader_->SetUniform("horizontal", horizontal);
            // The source is the buffer that is not being written: sampling a texture while drawing
            // into it gives undefined results.
            glBindTexture(GL_TEXTURE_2D, first ? colorBuffers_[1] : pingPongBuffers_[1 - horizontal]);
            glBindSampler(0, first ? brightPartSampler_ : 0);
            quad->Draw();
            horizontal = 1 - horizontal;
            first = false;
        }
        // After a single pass the sampler would still be bound and would override the filtering of
        // whatever is drawn from unit 0 next.
        glBindSampler(0, 0);
        KESTRIN_CHECK_GL();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (postShader_) {
        postShader_->Use();
        // These numbers are texture units and must agree with the bindings below: the scene on
        // unit 0, the bloom on unit 1.
        postShader_->SetUniform("scene", 0);
        postShader_->SetUniform("bloomBlur", 1);
        postShader_->SetUniform("exposure", Exposure);
        postShader_->SetUniform("saturation", Saturation);
        postShader_->SetUniform("gamma", Gamma);
        postShader_->SetUniform("fade", Fadedness);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colorBuffers_[0]);
    glActiveTexture(GL_TEXTURE1);
    // When no blur ran this frame, the final shader gets the second colour target as it was drawn.
    glBindTexture(GL_TEXTURE_2D, passes > 0 && blurShader_ ? pingPongBuffers_[0] : colorBuffers_[1]);
    quad->Draw();
    // Unit 1 is still active here, so this clears its binding; unit 0 is made active again
    // afterwards for the drawing that follows.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    KESTRIN_CHECK_GL();
}

void CameraComponent::RenderText(const std::string& text, float x, float y, float scale, const glm::vec4& colour)
{
    if (!font_ || !font_->IsLoaded() || !textShader_ || !textQuads_.IsCreated())
        return;
    textShader_->Use();
    textShader_->SetUniform4f("textColor", colour);
    textShader_->SetUniform("projection", screenProjection_);
    glActiveTexture(GL_TEXTURE0);
    // The scale is a height in pixels: dividing by the raster height turns it into a factor, so a
    // scale equal to RasterHeight draws the glyphs at their rastered size.
    textQuads_.DrawLine(*font_.Get(), text, x, y, scale / static_cast<float>(Font::RasterHeight));
}

// Fading in takes Fadedness from 1 down to 0 and fading out takes it back up. Only the first fade
// starts here; thenOut_ makes LogicUpdate start the second when the first has ended. Both clocks
// are reset, so a call during a running fade starts over.
void CameraComponent::FadeInOut(float inTime, float outTime)
{
    fadeInDuration_ = inTime;
    fadeOutDuration_ = outTime;
    fadingIn_ = true;
    fadingOut_ = false;
    thenOut_ = true;
    thenIn_ = false;
    fadeInTime_ = fadeOutTime_ = 0.0f;
}

// The mirror of FadeInOut: the picture fades out first, and thenIn_ queues the way back.
void CameraComponent::FadeOutIn(float outTime, float inTime)
{
    fadeOutDuration_ = outTime;
    fadeInDuration_ = inTime;
    fadingIn_ = false;
    fadingOut_ = true;
    thenOut_ = false;
    thenIn_ = true;
    fadeInTime_ = fadeOutTime_ = 0.0f;
}

void CameraComponent::FadeOut(float time)
{
    fadeOutDuration_ = time;
    fadingOut_ = true;
    fadingIn_ = false;
    thenOut_ = false;
    fadeInTime_ = fadeOutTime_ = 0.0f;
}

void CameraComponent::FadeIn(float time)
{
    fadeInDuration_ = time;
    fadingIn_ = true;
    fadingOut_ = false;
    thenOut_ = false;
    fadeInTime_ = fadeOutTime_ = 0.0f;
}

void CameraComponent::LogicUpdate(const Events::LogicUpdate* event)
{
    // Advances one fade by dt; returns true when it ran past its end. A fade without length ends at once on
    // its end value instead of dividing by zero.
    const auto advance = [dt = event->DeltaTime](float& time, float duration, float& progress) {
        time = static_cast<float>(static_cast<double>(time) + dt);
        if (!(duration > 0.0f)) {
            progress = 1.0f;
            return true;
        }
        progress = Ease(Linear, time / duration);
        // Reaching the end exactly does not count as past it: with a duration of 1 and steps of
        // 0.5 the fade ends on the third step, at 1.5.
        return time / duration > 1.0f;
    };
    float progress = 0.0f;
    if (fadingIn_) {
        const bool ended = advance(fadeInTime_, fadeInDuration_, progress);
        Fadedness = 1.0f - progress;
        if (ended) {
            // The queued fade is taken over before its flag is cleared. Since the two fades are
            // branches of one if, it makes its first step at the next update.
            fadingOut_ = thenOut_;
            thenOut_ = false;
            fadingIn_ = false;
        }
    } else if (fadingOut_) {
        const bool ended = advance(fadeOutTime_, fadeOutDuration_, progress);
        Fadedness = progress;
        if (ended) {
            fadingIn_ = thenIn_;
            thenIn_ = false;
            fadingOut_ = false;
        }
    }
}

std::string CameraComponent::FpsText(int fps)
{
    if (fps >= FpsInfinite)
        return "INF";
    // Sixteen characters hold any 32-bit int with its sign and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%d", fps);
    return text;
}

// Red up to 29, yellow from 30 to 54, white from 55 to 65 and green from 66 on.
glm::vec4 CameraComponent::FpsColour(int fps)
{
    if (fps < 30)
        return glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    if (fps < 55)
        return glm::vec4(1.0f, 1.0f, 0.0f, 1.0f);
    if (fps <= 65)
        return glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    return glm::vec4(0.0f, 1.0f, 0.0f, 1.0f);
}

void CameraComponent::DrawPerformanceOverlay(const Events::DebugDraw* event)
{
    // The clock runs on while the overlay is hidden, so after a longer pause the figure is
    // refreshed on the first frame it is shown again.
    overlayTime_ += event->scaledDeltaTime;
    if ((event->showProfiler & 1) == 0)
        return;
    if (overlayTime_ - fpsRefreshTime_ > FpsRefreshInterval) {
        fpsRefreshTime_ = overlayTime_;
        // The previous frame as the clock measured it: the delta time is capped at 1/29 s (and fixed in a
        // replay), which would show a slow machine as running at 29. Without a measured frame, the delta.
        const FrameProfile& measured = event->profile;
        // The fallback divides the time scale out again: a scaled delta of 1/120 s at half speed
        // stands for a real frame of 1/60 s.
        const double frameTime =
            measured.frameEnd > measured.frameStart
                ? static_cast<double>(measured.frameEnd - measured.frameStart) / FrameProfile::TicksPerSecond
                : static_cast<double>(event->scaledDeltaTime) / event->timeScale;
        const double rate = 1.0 / frameTime;
        // The event carries float times, so 1/60 s comes back as 59.9999...: the figure is rounded, not cut.
        // A frame of no measurable length (or a time scale of 0) has no finite rate: it shows as "INF".
        fps_ = std::isfinite(rate) && rate >= 0.0 && rate < FpsInfinite ? static_cast<int>(std::lround(rate))
                                                                        : FpsInfinite;
    }
    RenderText(FpsText(fps_), 10.0f, screenSize_.y - 30.0f, 25.0f, FpsColour(fps_));
}

} // namespace KestrinEngine
