// CameraComponent: renders a space from its object's position into its framebuffer, with bloom, fades and
// post-processing. A frame is BeginFrame (the HDR framebuffer with a scene and a bright-part target), the space's Draw
// event (every drawable asks GetWorldToScreen and IsVisible), then PostProcess (the bloom blur and the final pass onto
// the window). It also draws screen text in pixels (the console, the frame-rate counter), fades the picture to black
// and back on its owner's LogicUpdate, and tells the input manager where its view lies.
#pragma once

#include "Core/CameraView.h"
#include "Core/Component.h"
#include "Core/ConsoleScreen.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/ResourceHandle.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GlyphQuads.h"

#include <GL/glew.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <string>

namespace KestrinEngine {

class Font;
class Transform;
namespace Graphics {
class Shader;
}

class CameraComponent : public Component, public Input::CameraView, public ConsoleScreen {
public:
    // The gamma of the final pass.
    static constexpr float Gamma = 1.2f;
    // Seconds between refreshes of the frame-rate figure.
    static constexpr double FpsRefreshInterval = 0.25;
    // The figure at or above which the counter shows "INF" (also shown for a frame of no measurable length).
    static constexpr int FpsInfinite = 1000000;

    explicit CameraComponent(GameObject* owner);
    ~CameraComponent() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const CameraComponent& other);

    static void Register(ComponentRegistration<CameraComponent>& registration);
    // Registers the Lua class Camera, derived from Component (wrap_CameraComponent.cpp).
    static void BindLua(lua_State* L);

    // (Re)builds the HDR framebuffer and the blur framebuffers for a screen of that many pixels and leaves the
    // window's framebuffer bound. A size below one pixel (a minimised window) keeps the current ones.
    void SetScreenSize(float width, float height);
    glm::vec2 GetScreenSize() const override { return screenSize_; }
    // Gives the camera its screen-text shader, quad and the font "SourceCodePro.ttf", and the "SolidColor"
    // shader of FillRect.
    void InitTextRendering(Graphics::Shader* textShader);

    // The orthographic matrix of the view: z 0.1 lies on the far plane and 100.1 on the near plane.
    glm::mat4 GetWorldToScreen() const;
    // True when the transform's rectangle (position plus or minus its whole scale) overlaps the view.
    bool IsVisible(const Transform& transform) const;

    // The full view size; SetSize refuses a size that is not positive in both directions.
    glm::vec2 GetSize() const { return viewportSize_ * 2.0f; }
    void SetSize(const glm::vec2& size);
    float GetLeftEdge() const;
    float GetRightEdge() const;
    float GetTopEdge() const;
    float GetBottomEdge() const;

    void SetPostFXShader(std::string name);
    void SetUseBloom(bool useBloom) { useBloom_ = useBloom; }
    bool GetUseBloom() const { return useBloom_; }
    // The number of blur passes the next PostProcess runs: 0 without bloom.
    unsigned BloomPassCount() const;

    // Binds the HDR framebuffer, clears it and sets the frame's depth and blend state. The bright-part target
    // is drawn (and cleared) only while bloom passes run or the final pass reads it ("bloomBlur").
    void BeginFrame();
    // True when the last BeginFrame drew the bright-part target.
    bool DrawsBrightPart() const { return brightPartDrawn_; }
    // Resolves the frame onto the window's framebuffer.
    void PostProcess();
    // Draws text with its baseline at (x, y) pixels from the lower left; scale is about the text's height.
    void RenderText(const std::string& text, float x, float y, float scale, const glm::vec4& colour) override;
    // Fills a rectangle given in pixels from the lower left over the picture ("SolidColor"; the console's box).
    void FillRect(const glm::vec2& lowerLeft, const glm::vec2& size, const glm::vec4& colour) override;

    // Fades (Fadedness 0 clear, 1 black); each restarts both timers.
    void FadeInOut(float inTime, float outTime);
    void FadeOutIn(float outTime, float inTime);
    void FadeOut(float time);
    void FadeIn(float time);
    bool IsFadingIn() const { return fadingIn_; }
    bool IsFadingOut() const { return fadingOut_; }
    // The fade step, on the owner's LogicUpdate.
    void LogicUpdate(const Events::LogicUpdate* event);
    // The frame-rate counter, on the level space's DebugDraw (the engine subscribes the main camera).
    void DrawPerformanceOverlay(const Events::DebugDraw* event);
    int GetShownFps() const { return fps_; }
    double GetOverlayTime() const { return overlayTime_; }
    // The counter's text and colour for a figure.
    static std::string FpsText(int fps);
    static glm::vec4 FpsColour(int fps);

    // Input::CameraView: where the view lies, for the mouse's world coordinates.
    glm::vec2 GetViewportSize() const override { return viewportSize_; }
    glm::vec3 GetViewPosition() const override;

    GLuint GetHdrFramebuffer() const { return hdrFramebuffer_; }
    GLuint GetColorBuffer(int index) const { return colorBuffers_[index]; }
    GLuint GetPingPongBuffer(int index) const { return pingPongBuffers_[index]; }

    // Registered members: saved, loaded and edited under these names.
    glm::vec2 viewportSize_ = glm::vec2(1.0f, 1.0f);
    float clipMin = 0.1f;
    float clipMax = 100.0f;
    float Exposure = 1.2f;
    float Saturation = 1.0f;
    glm::vec4 clearColor = glm::vec4(0.0f);
    float Fadedness = 0.0f;

private:
    void DeleteFramebuffers();
    void CreateBlurTargets();
    bool FinalPassReadsBrightPart() const;
    glm::vec2 Position() const;

    bool useBloom_ = false;
    bool brightPartDrawn_ = true;
    Transform* transform_ = nullptr;
    glm::vec2 screenSize_ = glm::vec2(0.0f);
    GlyphQuads textQuads_;
    GLuint depthStencilBuffer_ = 0;
    GLuint hdrFramebuffer_ = 0;
    GLuint colorBuffers_[2] = {0, 0};
    // The blur targets: none until the first PostProcess that blurs, and none again after a resize until the
    // next one.
    GLuint pingPongFramebuffers_[2] = {0, 0};
    GLuint pingPongBuffers_[2] = {0, 0};
    // How the first blur pass reads the bright-part target: filtered like the blur targets, so that the blur
    // kernel can take two texels in one fetch, and clamped to the edge like the target itself.
    GLuint brightPartSampler_ = 0;

    ResourceHandle<Font> font_;
    ResourceHandle<Graphics::Shader> textShader_;
    glm::mat4 screenProjection_ = glm::mat4(1.0f);
    ResourceHandle<Graphics::Shader> postShader_;
    ResourceHandle<Graphics::Shader> blurShader_;
    ResourceHandle<Graphics::Shader> solidShader_;

    bool fadingIn_ = false;
    bool fadingOut_ = false;
    bool thenOut_ = false;
    bool thenIn_ = false;
    float fadeInTime_ = 0.0f;
    float fadeInDuration_ = 0.0f;
    float fadeOutTime_ = 0.0f;
    float fadeOutDuration_ = 0.0f;

    double overlayTime_ = 0.0;
    double fpsRefreshTime_ = 0.0;
    int fps_ = 0;
};

} // namespace KestrinEngine
