// The camera's view arithmetic (edges, matrix, visibility, size), its fades and its frame-rate figure.
#include "Graphics/CameraComponent.h"
#include "Core/EventListener.h"
#include "Core/Events.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/Transform.h"
#include "Graphics/DrawEvents.h"
#include "Graphics/GraphicsSettings.h"
#include "support/LuaTestState.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

using namespace KestrinEngine;

namespace {

// Exercises the camera's arithmetic and the state it keeps over time. The view tests set a
// position and half extents and compare edges, matrix, visibility and window conversion with
// values worked out by hand. The fade and frame-rate tests feed the camera hand-made update and
// draw events and check its state after them. Most call the handlers directly; two send the event
// through the owner object, to prove that the camera subscribes and unsubscribes. The bloom
// settings are shared by the whole program, so the test that changes them puts them back.
class CameraTest : public testing::Test {
protected:
    CameraComponent& Camera() { return *camera; }
    Transform& CameraTransform() { return *object->GetComponent<Transform>(); }

    void Step(double dt)
    {
        const Events::LogicUpdate update{dt, 1.0, nullptr, nullptr};
        camera->LogicUpdate(&update);
    }

    // Must stay above the camera pointer, whose initializer uses it: members are initialized in
    // the order of their declaration.
    std::unique_ptr<GameObject> object = std::make_unique<GameObject>("Camera");
    CameraComponent* camera = object->AddComponent<CameraComponent>();
};

} // namespace

TEST_F(CameraTest, EdgesComeFromPositionAndHalfExtents)
{
    CameraTransform().SetTranslation(glm::vec3(10, 5, 15));
    Camera().SetSize(glm::vec2(20, 10));
    // viewportSize_ holds half extents, so a size of (20, 10) is stored as (10, 5) and GetSize
    // doubles it again. With the camera at (10, 5) the edges are 10 - 10 = 0, 10 + 10 = 20, 5 + 5
    // = 10 and 5 - 5 = 0; y grows upwards.
    EXPECT_EQ(Camera().viewportSize_, glm::vec2(10, 5));
    EXPECT_EQ(Camera().GetSize(), glm::vec2(20, 10));
    EXPECT_FLOAT_EQ(Camera().GetLeftEdge(), 0.0f);
    EXPECT_FLOAT_EQ(Camera().GetRightEdge(), 20.0f);
    EXPECT_FLOAT_EQ(Camera().GetTopEdge(), 10.0f);
    EXPECT_FLOAT_EQ(Camera().GetBottomEdge(), 0.0f);
}

TEST_F(CameraTest, SetSizeRefusesSizesThatAreNotPositive)
{
    Camera().SetSize(glm::vec2(20, 10));
    // One bad component refuses the whole size: (0, 10) must not change the height either. NaN is
    // listed because it compares false with everything, so a check for "less than or equal to 0"
    // alone would let it through.
    for (const glm::vec2 bad : {glm::vec2(0, 10), glm::vec2(20, 0), glm::vec2(-4, 4),
                                glm::vec2(std::numeric_limits<float>::quiet_NaN(), 3)}) {
        Camera().SetSize(bad);
        EXPECT_EQ(Camera().viewportSize_, glm::vec2(10, 5)) << bad.x << ", " << bad.y;
    }
}

TEST_F(CameraTest, WorldToScreenMapsTheViewOntoClipSpaceWithLargerZNearer)
{
    CameraTransform().SetTranslation(glm::vec3(3, -2, 15));
    Camera().viewportSize_ = glm::vec2(8, 4.5f);
    const glm::mat4 m = Camera().GetWorldToScreen();
    // The view spans x from 3 - 8 = -5 to 11 and y from -6.5 to 2.5; these two corners must land
    // on -1 and +1.
    const glm::vec4 lowerLeft = m * glm::vec4(3 - 8, -2 - 4.5f, 10, 1);
    const glm::vec4 upperRight = m * glm::vec4(3 + 8, -2 + 4.5f, 10, 1);
    EXPECT_NEAR(lowerLeft.x, -1.0f, 1e-5f);
    EXPECT_NEAR(lowerLeft.y, -1.0f, 1e-5f);
    EXPECT_NEAR(upperRight.x, 1.0f, 1e-5f);
    EXPECT_NEAR(upperRight.y, 1.0f, 1e-5f);
    // The depth is linear in z, and the two checks below fix it as 1 - 2 * (z - 0.1) / 100. So z 0
    // gives 1.002, just outside the range, z 10 gives 0.802 and z 50 gives 0.002.
    const auto depth = [&](float z) { return (m * glm::vec4(0, 0, z, 1)).z; };
    EXPECT_NEAR(depth(0.1f), 1.0f, 1e-5f);
    EXPECT_NEAR(depth(100.1f), -1.0f, 1e-5f);
    EXPECT_GT(depth(0.0f), 1.0f) << "z 0 lies beyond the far plane";
    EXPECT_LT(depth(50.0f), depth(10.0f)) << "a larger z is nearer";
}

TEST_F(CameraTest, WorldToScreenWithoutTransformIsTheIdentity)
{
    // With no owner there is no transform to read a position from.
    CameraComponent loose(nullptr);
    EXPECT_EQ(loose.GetWorldToScreen(), glm::mat4(1.0f));
}

TEST_F(CameraTest, VisibilityIsStrictAtEveryEdge)
{
    // Camera at (0, 0) with half extents (10, 5); objects of scale (2, 1).
    Camera().viewportSize_ = glm::vec2(10, 5);
    // The object's full scale is added to the half extent, not half of it. An object of scale 2
    // centred at x = 12 is already out, one at 11.999 is still in.
    const float edgeX = 10 + 2;
    const float edgeY = 5 + 1;
    // Far larger than the spacing of floats near 12, about 1e-6, so subtracting it really gives a
    // different position.
    const float hair = 1e-3f;
    struct Case {
        glm::vec2 position;
        bool visible;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true},
        {{edgeX, 0}, false},
        {{edgeX - hair, 0}, true},
        {{-edgeX, 0}, false},
        {{-edgeX + hair, 0}, true},
        {{0, edgeY}, false},
        {{0, edgeY - hair}, true},
        {{0, -edgeY}, false},
        {{0, -edgeY + hair}, true},
        {{edgeX - hair, edgeY - hair}, true},
    };
    GameObject thing("Thing");
    Transform& t = *thing.GetComponent<Transform>();
    t.SetScale(glm::vec2(2, 1));
    for (const Case& c : cases) {
        // The z of 10 is the same for each case, so only x and y decide the result.
        t.SetTranslation(glm::vec3(c.position, 10));
        EXPECT_EQ(Camera().IsVisible(t), c.visible) << c.position.x << ", " << c.position.y;
    }
}

TEST_F(CameraTest, InputManagerConvertsWindowPixelsThroughTheCamera)
{
    CameraTransform().SetTranslation(glm::vec3(100, 50, 15));
    Camera().viewportSize_ = glm::vec2(16, 9);
    const glm::ivec2 window(1280, 720);
    const Input::CameraView& view = Camera();
    // The window's centre is the camera's position; its top-left pixel the view's upper left corner.
    const glm::vec3 centre = Input::InputManager::WindowToWorld(glm::vec2(640, 360), window, view);
    EXPECT_NEAR(centre.x, 100.0f, 1e-4f);
    EXPECT_NEAR(centre.y, 50.0f, 1e-4f);
    // Window y grows downwards and world y upwards, so pixel (0, 0) maps to x = 100 - 16 = 84 and
    // y = 50 + 9 = 59.
    const glm::vec3 corner = Input::InputManager::WindowToWorld(glm::vec2(0, 0), window, view);
    EXPECT_NEAR(corner.x, 100.0f - 16.0f, 1e-4f);
    EXPECT_NEAR(corner.y, 50.0f + 9.0f, 1e-4f);
}

namespace {

struct FadeCase {
    const char* name;
    void (*start)(CameraComponent&);
    double dt;
    // The lists run on past the end of the fade; the repeated last value shows that the camera has
    // stopped changing it.
    std::vector<float> fadedness; // after each step
};

} // namespace

TEST_F(CameraTest, FadesFollowTheLinearCurveAndChainAsTold)
{
    // Fadedness is not clamped, and a fade ends only on the step that passes its limit. FadeIn(2)
    // in steps of 0.5 falls by 0.25 a step: 0.0 is not yet the end, -0.25 is, and there it stays.
    // A chained fade starts afresh from its own end: after 1.5, the second half of FadeOutIn(1, 2)
    // gives 1 - 0.25 = 0.75. A duration of zero or less lands exactly on the end value in one
    // step, without overshooting.
    const std::vector<FadeCase> cases = {
        {"FadeIn(2)", [](CameraComponent& c) { c.FadeIn(2); }, 0.5, {0.75f, 0.5f, 0.25f, 0.0f, -0.25f, -0.25f}},
        {"FadeOut(1)", [](CameraComponent& c) { c.FadeOut(1); }, 0.5, {0.5f, 1.0f, 1.5f, 1.5f}},
        {"FadeOutIn(1, 2)",
         [](CameraComponent& c) { c.FadeOutIn(1, 2); },
         0.5,
         {0.5f, 1.0f, 1.5f, 0.75f, 0.5f, 0.25f, 0.0f, -0.25f, -0.25f}},
        {"FadeInOut(1, 1)",
         [](CameraComponent& c) { c.FadeInOut(1, 1); },
         0.5,
         {0.5f, 0.0f, -0.5f, 0.5f, 1.0f, 1.5f, 1.5f}},
        {"FadeOutIn(1, 1) then FadeOut(3)",
         [](CameraComponent& c) {
             c.FadeOutIn(1, 1);
             // Replaces the running fade-out but not the fade-in chained behind it. The steps are
             // now 1/3 each, up to 4/3, and then the one-second fade-in still follows with 0 and
             // -1.
             c.FadeOut(3);
         },
         1.0,
         {1.0f / 3, 2.0f / 3, 1.0f, 4.0f / 3, 0.0f, -1.0f, -1.0f}},
        {"FadeIn(0) ends at once", [](CameraComponent& c) { c.FadeIn(0); }, 0.25, {0.0f, 0.0f}},
        {"FadeOut(-1) ends at once", [](CameraComponent& c) { c.FadeOut(-1); }, 0.25, {1.0f, 1.0f}},
        {"FadeInOut(0, 0) ends on black", [](CameraComponent& c) { c.FadeInOut(0, 0); }, 0.25, {0.0f, 1.0f, 1.0f}},
    };
    for (const FadeCase& c : cases) {
        // A new camera for each case, so no chained fade is left over from the one before. It
        // hides the fixture's pointer of the same name.
        CameraComponent camera(object.get());
        // A value that no fade starts from: the first step must ignore it, as FadeIn(2) gives 0.75
        // and not 0.15.
        camera.Fadedness = 0.4f;
        c.start(camera);
        EXPECT_EQ(camera.Fadedness, 0.4f) << c.name << ": starting a fade leaves Fadedness alone";
        for (std::size_t i = 0; i < c.fadedness.size(); ++i) {
            const Events::LogicUpdate update{c.dt, 1.0, nullptr, nullptr};
            camera.LogicUpdate(&update);
            EXPECT_NEAR(camera.Fadedness, c.fadedness[i], 1e-5f) << c.name << ", step " << i + 1;
        }
        EXPECT_FALSE(camera.IsFadingIn() || camera.IsFadingOut()) << c.name << " should have ended";
    }
}

TEST_F(CameraTest, FadeStepRunsOnTheOwnersLogicUpdate)
{
    Camera().FadeOut(2);
    const Events::LogicUpdate update{1.0, 1.0, nullptr, nullptr};
    // Sent to the owner and not to the camera, so this fails if the camera has not subscribed. One
    // second of a two-second fade gives 0.5.
    Events::SendEvent(object.get(), update);
    EXPECT_FLOAT_EQ(Camera().Fadedness, 0.5f);
}

TEST_F(CameraTest, RemovedCameraLeavesTheOwnersLogicUpdate)
{
    auto* listener = object->GetComponent<Events::EventListener<Events::LogicUpdate>>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->SubscriberCount(), 1u);
    // The fixture's camera pointer must not be used after this call.
    object->RemoveComponentById(TypeId<CameraComponent>::id);
    EXPECT_EQ(listener->SubscriberCount(), 0u);
    const Events::LogicUpdate update{1.0, 1.0, nullptr, nullptr};
    // Nothing is checked after this: the test passes if the event reaches no removed camera.
    Events::SendEvent(object.get(), update);
}

TEST_F(CameraTest, FrameRateTextAndColourBands)
{
    struct Case {
        int fps;
        const char* text;
        glm::vec4 colour;
    };
    const glm::vec4 red(1, 0, 0, 1), yellow(1, 1, 0, 1), white(1, 1, 1, 1), green(0, 1, 0, 1);
    // The rows sit on both sides of each border: red up to 29, yellow from 30, white from 55,
    // green from 66. From 1000000 on the text is INF, while the colour stays green.
    for (const Case& c : std::vector<Case>{{0, "0", red},
                                           {29, "29", red},
                                           {30, "30", yellow},
                                           {54, "54", yellow},
                                           {55, "55", white},
                                           {65, "65", white},
                                           {66, "66", green},
                                           {999999, "999999", green},
                                           {1000000, "INF", green}}) {
        EXPECT_EQ(CameraComponent::FpsText(c.fps), c.text);
        EXPECT_EQ(CameraComponent::FpsColour(c.fps), c.colour) << c.fps;
    }
}

TEST_F(CameraTest, FrameRateIsUnscaledAndRefreshedFourTimesASecond)
{
    // 60 frames per second at half speed: the events carry 1/120 s of scaled time.
    const float scaled = 1.0f / 120.0f;
    Events::DebugDraw draw{scaled, 0.5f, scaled, &Camera(), {}, 0};
    for (int i = 0; i < 40; ++i)
        Camera().DrawPerformanceOverlay(&draw);
    EXPECT_EQ(Camera().GetShownFps(), 0) << "with the counter off nothing is measured";
    EXPECT_NEAR(Camera().GetOverlayTime(), 40 * scaled, 1e-4) << "but the overlay's time advances";

    draw.showProfiler = 1;
    // The 40 draws before this gathered 40 / 120 = 0.33 s, more than the quarter second between
    // refreshes, so this first counted draw sets the figure at once. The rate is taken without the
    // time scale: (1/120) / 0.5 = 1/60 s, hence 60.
    Camera().DrawPerformanceOverlay(&draw);
    EXPECT_EQ(Camera().GetShownFps(), 60);
    EXPECT_EQ(CameraComponent::FpsColour(Camera().GetShownFps()), glm::vec4(1, 1, 1, 1));

    // A faster frame right after a refresh does not change the figure until a quarter second has gone by.
    draw.deltaTime = draw.scaledDeltaTime = 1.0f / 240.0f;
    Camera().DrawPerformanceOverlay(&draw);
    EXPECT_EQ(Camera().GetShownFps(), 60);
    // Together with the draw above, 71 frames of 1/240 s make about 0.3 s, enough for one refresh.
    // At half speed such a frame lasts 1/120 s, hence 120.
    for (int i = 0; i < 70; ++i)
        Camera().DrawPerformanceOverlay(&draw);
    EXPECT_EQ(Camera().GetShownFps(), 120);
}

// The figure is the previous frame's measured rate, below the delta time's cap of 1/29 s too.
TEST_F(CameraTest, FrameRateIsTheMeasuredOneBelowTheCappedStep)
{
    struct Case {
        double seconds;
        int shown;
    };
    for (const Case& c : std::vector<Case>{{0.1, 10}, {0.5, 2}, {1.0 / 29.0, 29}, {1.0 / 60.0, 60}}) {
        CameraComponent camera(object.get());
        FrameProfile previous;
        previous.frameStart = 1000;
        // Starting at 1000 and not at 0 shows that only the difference between end and start
        // counts.
        previous.frameEnd = 1000 + static_cast<std::int64_t>(c.seconds * FrameProfile::TicksPerSecond);
        const float capped = std::min(static_cast<float>(c.seconds), FrameProfile::MaxFrameDuration);
        // Time gathers while the counter is off, so the next drawn frame refreshes the figure.
        Events::DebugDraw off{0.3f, 1.0f, 0.3f, &camera, {}, 0};
        camera.DrawPerformanceOverlay(&off);
        // The event carries both lengths, and the measured one must win: for 0.1 s the capped step
        // of 1/29 s would show 29, the profile gives 10.
        Events::DebugDraw frame{capped, 1.0f, capped, &camera, previous, 1};
        camera.DrawPerformanceOverlay(&frame);
        EXPECT_EQ(camera.GetShownFps(), c.shown) << c.seconds;
    }
}

TEST_F(CameraTest, FrameOfNoLengthShowsInfinity)
{
    struct Case {
        float scaledDelta;
        float timeScale;
    };
    // With a time scale of 0, dividing the delta by the scale would be 0 / 0; that row must show
    // INF too and not some figure made from NaN.
    for (const Case& c : std::vector<Case>{{0.0f, 1.0f}, {0.0f, 0.0f}}) {
        CameraComponent camera(object.get());
        // Time gathers while the counter is off, so the next drawn frame refreshes the figure.
        Events::DebugDraw off{0.3f, 1.0f, 0.3f, &camera, {}, 0};
        camera.DrawPerformanceOverlay(&off);
        Events::DebugDraw frame{c.scaledDelta, c.timeScale, c.scaledDelta, &camera, {}, 1};
        camera.DrawPerformanceOverlay(&frame);
        EXPECT_EQ(CameraComponent::FpsText(camera.GetShownFps()), "INF") << c.timeScale;
    }
}

TEST_F(CameraTest, BloomPassesFollowTheQualityFactorAndTheSwitch)
{
    EXPECT_EQ(Camera().BloomPassCount(), 0u) << "a camera does not want bloom by default";
    Camera().SetUseBloom(true);
    // The checks in the loop don't end the test when they fail, so the lines that restore these
    // values are still reached.
    const float savedFactor = BloomQualityFactor.load();
    const bool savedSwitch = BloomSwitch.load();
    struct Case {
        float factor;
        bool on;
        unsigned passes;
    };
    // The counts fit ten passes times the factor, rounded: 0.75 gives 7.5 and so 8. With the
    // switch off the factor doesn't matter.
    for (const Case& c : std::vector<Case>{{0.5f, true, 5}, {0.75f, true, 8}, {1.0f, true, 10}, {1.0f, false, 0}}) {
        BloomQualityFactor = c.factor;
        BloomSwitch = c.on;
        EXPECT_EQ(Camera().BloomPassCount(), c.passes) << c.factor << " " << c.on;
    }
    BloomQualityFactor = savedFactor;
    BloomSwitch = savedSwitch;
}

TEST_F(CameraTest, LuaClassCamera)
{
    KestrinTest::LuaTestState lua;
    lua.BindComponentClasses<CameraComponent>();
    CameraTransform().SetTranslation(glm::vec3(10, 5, 15));
    lua.SetGlobal("c", camera);
    const char* code = "c.Size = KestrinEngine.Vector2(20, 10); c.Exposure = 2; c.Saturation = 0.5;"
                       "assert(c.Size.X == 20 and c.Size.Y == 10 and c.Exposure == 2);"
                       "assert(c:GetLeftEdge() == 0 and c:GetRightEdge() == 20);"
                       "assert(c:GetTopEdge() == 10 and c:GetBottomEdge() == 0);"
                       "c.Size = KestrinEngine.Vector2(0, 10); c:FadeOut(2)";
    // Run returns an empty string when the script and its asserts went through. The refused size
    // of 0 raises no Lua error, so the FadeOut after it still runs.
    ASSERT_EQ(lua.Run(code), "");
    EXPECT_EQ(Camera().viewportSize_, glm::vec2(10, 5)) << "a size of 0 was refused";
    EXPECT_FLOAT_EQ(Camera().Saturation, 0.5f);
    EXPECT_TRUE(Camera().IsFadingOut());
    // Started one after another with no step between them; the last call decides which way the
    // camera is fading.
    ASSERT_EQ(lua.Run("c:FadeInOut(1, 2); c:FadeOutIn(1, 2); c:FadeIn(1)"), "");
    EXPECT_TRUE(Camera().IsFadingIn());
}
