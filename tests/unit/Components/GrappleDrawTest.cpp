// GrappleComponent on screen: the aim arrow and reticle while aiming, then the landed hook and its rope in the
// hook's tint, drawn through the space's draw pass with the bundled textures and shaders.
#include "Components/BoxColliderComp.h"
#include "Components/GrappleComponent.h"
#include "Core/CameraView.h"
#include "Core/EventListener.h"
#include "Core/InputManager.h"
#include "Core/Transform.h"

#include "support/RenderScene.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::Pixel;

namespace {

// The mouse's camera: a view 200 by 200 around the origin, in a window of the same size.
class MouseView : public Input::CameraView {
public:
    glm::vec2 GetViewportSize() const override { return {100.0f, 100.0f}; }
    glm::vec3 GetViewPosition() const override { return {0.0f, 0.0f, 0.0f}; }
};

bool IsYellow(const Pixel& p)
{
    return p.r > 150 && p.g > 150 && p.b < 60;
}
bool IsGreen(const Pixel& p)
{
    return p.g > 150 && p.g > p.r + 60 && p.g > p.b + 60;
}
bool IsDark(const Pixel& p)
{
    return p.r < 40 && p.g < 40 && p.b < 40;
}
bool IsBrown(const Pixel& p)
{
    return p.r > 60 && p.r > p.g && p.g > p.b;
}

class GrappleDrawTest : public KestrinTest::RenderScene {
protected:
    void SetUp() override
    {
        RenderScene::SetUp();
        // A view 100 units high: the player at the origin, the ceiling's lower edge at y 49.
        camera_->viewportSize_ = glm::vec2(50.0f, 50.0f);
        player_ = AddObject("Idrazel", glm::vec3(0, 0, 10), glm::vec2(2, 2));
        player_->AddComponent<BoxColliderComp>()->collider_scale_ = glm::vec2(1.0f);
        grapple_ = player_->AddComponent<GrappleComponent>();
        grapple_->MaxRopeLength = 100.0f;
        GameObject* ceiling = AddObject("Ceiling", glm::vec3(0, 50, 10), glm::vec2(20, 2));
        ceiling->AddComponent<BoxColliderComp>()->collider_scale_ = glm::vec2(1.0f);
        input_.SetWindowSize(200, 200);
        LoadAll();
        WakeAll();
    }

    void Logic(double deltaTime)
    {
        Events::SendEvent(space_.get(), Events::LogicUpdate{deltaTime, 1.0, &input_, nullptr});
    }

    GameObject* player_ = nullptr;
    GrappleComponent* grapple_ = nullptr;
    MouseView mouseView_;
    Input::InputManager input_{false, false, nullptr, false};
};

} // namespace

TEST_F(GrappleDrawTest, AimingShowsTheArrowTowardsTheTargetAndTheReticleOnIt)
{
    input_.OnMouseMoved(100, 0, &mouseView_, &mouseView_); // straight up
    Logic(0.0);
    ASSERT_TRUE(grapple_->IsReticleOnTarget());
    // The first draw asks for the shader and the aim textures by name; they load at the frame's loading step.
    Render();
    LoadAll();
    Render();
    EXPECT_TRUE(IsYellow(PixelAt(0.0f, 22.5f))) << glm::ivec4(PixelAt(0.0f, 22.5f)).r;
    EXPECT_TRUE(IsDark(PixelAt(22.5f, 0.0f))); // not pointing sideways
    const Pixel reticle = PixelAt(4.8f, 49.0f);
    EXPECT_TRUE(IsGreen(reticle)) << int(reticle.r) << "," << int(reticle.g) << "," << int(reticle.b);
    EXPECT_TRUE(IsDark(PixelAt(0.0f, 49.0f))); // the ring's hole

    grapple_->enabled_ = false;
    Render();
    EXPECT_TRUE(IsDark(PixelAt(0.0f, 22.5f)));
}

TEST_F(GrappleDrawTest, TheLandedHookHangsAtTheGrapplePointWithItsRope)
{
    ASSERT_NE(grapple_->TryGrapple(glm::vec3(0.0f), glm::vec3(0, 100, 0)), nullptr);
    grapple_->SetTint(1.0f, 0.5f, 0.2f, 1.0f);
    grapple_->DrawRope(glm::vec3(0.0f), grapple_->GrapplePoint);
    // The flight is drawn (the hook takes the direction it flies in), then the hook lands.
    Render();
    LoadAll();
    Render();
    while (grapple_->IsImpactPending())
        Logic(0.05);
    Render();
    const Pixel rope = PixelAt(0.0f, 25.0f);
    EXPECT_TRUE(IsBrown(rope)) << int(rope.r) << "," << int(rope.g) << "," << int(rope.b);
    EXPECT_TRUE(IsDark(PixelAt(10.0f, 25.0f)));
    // The hook points up from the grapple point, its wide end below it, beside the rope.
    const Pixel hook = PixelAt(1.5f, 47.5f);
    EXPECT_TRUE(IsBrown(hook)) << int(hook.r) << "," << int(hook.g) << "," << int(hook.b);
    EXPECT_TRUE(IsDark(PixelAt(1.5f, 45.0f)));
}
