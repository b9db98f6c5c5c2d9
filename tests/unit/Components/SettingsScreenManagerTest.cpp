// The settings screen built by its manager in a real engine's level space: the objects, their places, the
// bindings to the engine's graphics settings, and a space without a level loader.
#include "Components/SettingsScreenManager.h"
#include "Components/LevelLoaderComponent.h"
#include "Components/SettingToggle.h"
#include "Components/SettingsButton.h"
#include "Core/EventListener.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Engine.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"
#include "support/WindowedEngineTest.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mouse.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// Builds the settings screen in a real windowed engine and checks its layout, its clicks and its
// failure without a level loader. SetUp gives the level space a loader that knows the engine,
// AddManager places and wakes a manager there, and Update feeds a mouse state and sends one
// LogicUpdate to the space. The first Update after AddManager builds the screen, so Named can find
// its objects only from then on. Clicks are judged by the engine's GraphicsSettings and by what
// the objects show. The renderers' global quality values are saved with the fixture and put back
// in TearDown.
class SettingsScreenManagerTest : public KestrinTest::WindowedEngineTest {
protected:
    void SetUp() override
    {
        // A fatal failure in the base set-up returns only from that function; the macro makes this
        // one return as well, before engine_ is used below.
        ASSERT_NO_FATAL_FAILURE(WindowedEngineTest::SetUp());
        // The manager gets its engine by way of this component: with it GetEngine gives engine_,
        // while the last test leaves it out and gets nullptr.
        engine_->GetSpace()->AddComponent<LevelLoaderComponent>()->SetEngine(engine_.get());
    }

    void TearDown() override
    {
        WindowedEngineTest::TearDown();
        // The renderers' process-wide values outlive the engine: later tests expect them at their start values.
        BloomQualityFactor = bloomFactor_;
        ParticleQualityFactor = particleFactor_;
        BloomSwitch = bloomSwitch_;
    }

    // The Transform is in place before the manager is added, and SendAwake comes last, when both
    // exist. The screen's objects are placed relative to this position.
    GameObject* AddManager(glm::vec3 position)
    {
        GameObject* object = engine_->CreateObject("Settings");
        object->AddComponent<Transform>()->SetTranslation(position);
        manager_ = object->AddComponent<SettingsScreenManager>();
        object->SendAwake();
        return object;
    }

    // One logic update of the level space with the mouse at a world position (left button as given).
    void Update(glm::vec2 mouse, bool leftDown = false)
    {
        Input::InputManager& input = engine_->Input();
        input.SetWindowSize(200, 200);
        // World (0, 0) is the middle of the 200 x 200 window and one unit is one pixel, with y
        // turned over because pixels count downwards: (22, -10) goes in as (122, 110).
        input.OnMouseMoved(mouse.x + 100.0f, 100.0f - mouse.y, &camera_, nullptr);
        if (leftDown)
            input.OnMouseButtonPressed(SDL_BUTTON_LEFT);
        else
            input.OnMouseButtonReleased(SDL_BUTTON_LEFT);
        Events::LogicUpdate update{1.0 / 60.0, 1.0, &input, nullptr};
        Events::SendEvent(engine_->GetSpace(), update);
        // Comes after the event, so that the listeners see the button change made above before the
        // input manager takes its own step.
        input.Update(1.0 / 60.0);
    }

    // Looks through the space's direct children and keeps their order, which is what the tests'
    // indices rely on: "LowButton" 0 is in the bloom row and "LowButton" 1 in the particle row.
    // Empty when no name matches.
    std::vector<GameObject*> Named(const std::string& name) const
    {
        std::vector<GameObject*> found;
        for (GameObject* child : engine_->GetSpace()->GetChildren())
            if (child->GetName() == name)
                found.push_back(child);
        return found;
    }

    // A fixed view at the origin, so that the mouse positions do not depend on where the engine's
    // own camera stands.
    class Camera : public Input::CameraView {
    public:
        glm::vec2 GetViewportSize() const override { return {100.0f, 100.0f}; }
        glm::vec3 GetViewPosition() const override { return {0.0f, 0.0f, 0.0f}; }
    };

    // These three are read while the fixture is constructed, which is before SetUp runs, so they
    // hold the values from before this test.
    const float bloomFactor_ = BloomQualityFactor;
    const float particleFactor_ = ParticleQualityFactor;
    const bool bloomSwitch_ = BloomSwitch;
    SettingsScreenManager* manager_ = nullptr;
    Camera camera_;
};

TEST_F(SettingsScreenManagerTest, TheScreenIsLaidOutAroundTheManagerOnce)
{
    AddManager({1.0f, 50.0f, 3.0f});
    EXPECT_EQ(manager_->GetEngine(), engine_.get());
    // Counted after AddManager, so the manager's own object is not among those made by the first
    // Update.
    const std::size_t before = engine_->GetSpace()->GetChildren().size();
    // (500, 500) is outside every box of the screen, even the 110 x 330 background, so this update
    // builds without touching a button.
    Update({500.0f, 500.0f});
    ASSERT_TRUE(manager_->IsBuilt());
    const std::size_t made = engine_->GetSpace()->GetChildren().size() - before;
    // Two headings, six quality buttons, two toggles with their two labels, the back button and
    // the background: 2 + 6 + 4 + 2 = 14.
    EXPECT_EQ(made, 14u);

    struct Expected {
        const char* name;
        std::size_t index;
        glm::vec3 position;
        glm::vec2 scale;
    };
    // Positions are the manager's (1, 50, 3) plus a fixed offset: "HighButton" 0 is (22, -10, 1)
    // away and lands on (23, 40, 4). The background keeps the manager's z of 3, and the other
    // objects lie at 4 or 5.
    const Expected expected[] = {
        {"Bloom QualityLabel", 0, {1.0f, 52.0f, 4.0f}, {20.0f, 10.0f}},
        {"LowButton", 0, {-21.0f, 40.0f, 4.0f}, {20.0f, 10.0f}},
        {"MedButton", 0, {1.0f, 40.0f, 4.0f}, {20.0f, 10.0f}},
        {"HighButton", 0, {23.0f, 40.0f, 4.0f}, {20.0f, 10.0f}},
        {"Toggle", 0, {23.0f, 28.0f, 4.0f}, {10.0f, 10.0f}},
        // Further left and smaller than the row's middle, so that a long label ends before its box.
        {"Toggle Label", 0, {-15.5f, 28.0f, 4.0f}, {20.0f, 8.0f}},
        {"Particle QualityLabel", 0, {1.0f, 18.0f, 4.0f}, {20.0f, 10.0f}},
        {"LowButton", 1, {-21.0f, 6.0f, 4.0f}, {20.0f, 10.0f}},
        {"Toggle", 1, {23.0f, -6.0f, 4.0f}, {10.0f, 10.0f}},
        {"Toggle Label", 1, {-15.5f, -6.0f, 4.0f}, {20.0f, 8.0f}},
        {"Back Button", 0, {1.0f, -30.0f, 5.0f}, {30.0f, 10.0f}},
        {"MenuBackground", 0, {1.0f, -79.0f, 3.0f}, {110.0f, 330.0f}},
    };
    for (const Expected& e : expected) {
        const std::vector<GameObject*> objects = Named(e.name);
        ASSERT_GT(objects.size(), e.index) << e.name;
        const Transform* transform = objects[e.index]->GetComponent<Transform>();
        ASSERT_NE(transform, nullptr) << e.name;
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(transform->translation_[axis], e.position[axis], 1e-3f) << e.name << " axis " << axis;
        EXPECT_NEAR(transform->scale_.x, e.scale.x, 1e-3f) << e.name;
        EXPECT_NEAR(transform->scale_.y, e.scale.y, 1e-3f) << e.name;
    }
    EXPECT_EQ(Named("Toggle Label")[1]->GetComponent<SpriteText>()->Text, "Fullscreen");
    EXPECT_EQ(Named("HighButton")[1]->GetComponent<SpriteText>()->Text, "High");
    // Every text is dark on its light surface: labels, the buttons' words, the boxes' ticks.
    const glm::vec4 dark(0.17f, 0.143f, 0.123f, 1.0f);
    for (const char* name :
         {"Bloom QualityLabel", "Toggle Label", "LowButton", "MedButton", "HighButton", "Toggle", "Back Button"})
        EXPECT_EQ(Named(name)[0]->GetComponent<SpriteText>()->Color, dark) << name;
    EXPECT_EQ(Named("MenuBackground")[0]->GetComponent<Sprite>()->textureFileName_, "UI_Menu.png");

    // A second update must not build the screen again, or the count would double.
    Update({500.0f, 500.0f});
    EXPECT_EQ(engine_->GetSpace()->GetChildren().size() - before, made);
}

TEST_F(SettingsScreenManagerTest, ClicksReachTheEngineSettings)
{
    AddManager({0.0f, 0.0f, 0.0f});
    GraphicsSettings& settings = engine_->Settings();
    // Both values are set before the first Update and differ from what the clicks below choose, so
    // each click has something to change.
    settings.SetBloomQuality(QualityMedium);
    settings.SetBloomEnabled(false);
    Update({500.0f, 500.0f});

    // With the manager at the origin the layout offsets are the click positions. A click takes two
    // updates: one with the button down on the object, one away from it with the button released,
    // so that the next press is a new one.
    Update({22.0f, -10.0f}, true); // bloom "High"
    Update({500.0f, 500.0f});
    EXPECT_EQ(settings.GetBloomQuality(), QualityHigh);
    EXPECT_EQ(settings.GetParticleQuality(), QualityHigh) << "untouched: the full quality the particles start at";

    Update({22.0f, -22.0f}, true); // "Bloom Enabled"
    Update({500.0f, 500.0f});
    EXPECT_TRUE(settings.GetBloomEnabled());
    EXPECT_EQ(Named("Toggle")[0]->GetComponent<SpriteText>()->Text, "x");

    Update({0.0f, -44.0f}, true); // particle "Med"
    Update({500.0f, 500.0f});
    EXPECT_EQ(settings.GetParticleQuality(), QualityMedium);
    EXPECT_EQ(settings.GetBloomQuality(), QualityHigh);

    // No click this time: one Update must be enough for the bloom row to show the new value, "Low"
    // with the pressed texture and "High" back to the normal one.
    settings.SetBloomQuality(QualityLow); // changed elsewhere
    Update({500.0f, 500.0f});
    SettingsButton* low = Named("LowButton")[0]->GetComponent<SettingsButton>();
    SettingsButton* high = Named("HighButton")[0]->GetComponent<SettingsButton>();
    EXPECT_EQ(low->GetShownTexture(), engine_->Resources().GetTexture("UI_MenuButton_01_Down.png"));
    EXPECT_EQ(high->GetShownTexture(), engine_->Resources().GetTexture("UI_MenuButton_01.png"));
}

TEST_F(SettingsScreenManagerTest, WithoutALevelLoaderTheScreenIsNotBuiltAndNothingBreaks)
{
    // A space of its own, since the engine's level space got a loader in SetUp. The fixture's
    // manager_ stays null here.
    GameObject space("Other Space");
    auto* object = new GameObject("Settings");
    space.AddChild(object);
    object->AddComponent<Transform>();
    auto* manager = object->AddComponent<SettingsScreenManager>();
    object->SendAwake();
    EXPECT_EQ(manager->GetEngine(), nullptr);
    // Opened after SendAwake, so the message looked for below has to come from the updates.
    ScopedMessageSink streams;
    Events::LogicUpdate update{1.0 / 60.0, 1.0, &engine_->Input(), nullptr};
    Events::SendEvent(&space, update);
    Events::SendEvent(&space, update);
    const std::string output = streams.TakeOutput();
    EXPECT_NE(output.find("found no level loader"), std::string::npos) << output;
    // True although nothing was made: the flag tells that building was attempted, not that a
    // screen exists. The one child counted next is the settings object itself.
    EXPECT_TRUE(manager->IsBuilt());
    EXPECT_EQ(space.GetChildren().size(), 1u);
}

} // namespace
