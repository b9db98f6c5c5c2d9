// The settings screen's quality buttons and check boxes: what they show for the live setting and the mouse,
// and what a click changes.
#include "Components/SettingsButton.h"
#include "Components/SettingToggle.h"
#include "Graphics/Sprite.h"
#include "Graphics/SpriteText.h"
#include "Graphics/Texture.h"
#include "support/MenuScene.h"

#include <gtest/gtest.h>

#include <array>

using namespace KestrinEngine;
using KestrinTest::MenuScene;

namespace {

// Drives the quality buttons and the check box with a simulated mouse and compares what they show
// with the setting behind them. The widgets get a set and a get function through Bind, both
// working on a fixture variable, so a test can also change the setting behind their back. Each
// frame reads the mouse and the live value, and the shown texture or text follows; tests therefore
// run a frame before they look.
class SettingsButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* names[] = {"LowButton", "MedButton", "HighButton"};
        for (int i = 0; i < 3; ++i) {
            // The centres are -22, 0 and 22 and the width is 20, which leaves gaps of 2, such as
            // -12 to -10.
            GameObject* object = scene_.AddObject(names[i], {(i - 1) * 22.0f, 0.0f}, {20.0f, 10.0f});
            buttons_[i] = object->AddComponent<SettingsButton>();
            buttons_[i]->Bind(
                [this](QualitySetting q) {
                    ++sets_;
                    live_ = q;
                },
                [this] { return live_; }, static_cast<QualitySetting>(i), &idle_, &active_);
        }
        scene_.Wake();
    }

    // The textures the three buttons show, as 'A' (active) or 'i' (idle).
    std::string Shown() const
    {
        std::string shown;
        for (const SettingsButton* button : buttons_)
            shown += button->GetShownTexture() == &active_ ? 'A' : 'i';
        return shown;
    }

    // The second frame lets the button see the release, so that the next press counts as a new
    // click.
    void ClickAt(glm::vec2 point)
    {
        scene_.MoveMouse(point);
        scene_.PressLeft();
        scene_.Frame();
        scene_.ReleaseLeft();
        scene_.Frame();
    }

    // The buttons hold pointers to the textures and functions that use the fixture, so these
    // members stand before the scene and are destroyed after it.
    Texture idle_{"idle.png", 0};
    Texture active_{"active.png", 0};
    QualitySetting live_ = QualityMedium;
    int sets_ = 0;
    MenuScene scene_;
    std::array<SettingsButton*, 3> buttons_{};
};

TEST_F(SettingsButtonTest, TheLiveValueAndTheHoveredButtonShowTheActiveTexture)
{
    scene_.Frame();
    EXPECT_EQ(Shown(), "iAi");
    scene_.MoveMouse({-22.0f, 0.0f});
    scene_.Frame();
    EXPECT_EQ(Shown(), "AAi");
    EXPECT_EQ(buttons_[0]->GetOwner()->GetComponent<Sprite>()->GetTexture(), &active_);
}

TEST_F(SettingsButtonTest, AClickAppliesTheValueOnlyWhenItIsNotLive)
{
    ClickAt({22.0f, 0.0f});
    EXPECT_EQ(live_, QualityHigh);
    EXPECT_EQ(sets_, 1);
    // The mouse moves away so that the active texture can come only from the live value, not from
    // hovering.
    scene_.MoveMouse({0.0f, 100.0f});
    for (int i = 0; i < 3; ++i) {
        scene_.Frame();
        EXPECT_EQ(Shown(), "iiA");
    }
    // The value is already live, so this click must not call the setter again.
    ClickAt({22.0f, 0.0f});
    EXPECT_EQ(sets_, 1);
}

TEST_F(SettingsButtonTest, ClicksOutsideAndHeldButtonsChangeNothing)
{
    ClickAt({0.0f, 30.0f});
    ClickAt({-11.0f, 0.0f}); // the gap between two buttons
    scene_.MoveMouse({-22.0f, 0.0f});
    scene_.PressLeft();
    scene_.Frame();
    EXPECT_EQ(live_, QualityLow);
    // If a held button counted as a click, the next frame would put the setting back to low.
    live_ = QualityMedium;
    scene_.Frame(); // held, not a new click
    EXPECT_EQ(live_, QualityMedium);
    EXPECT_EQ(sets_, 1);
}

TEST_F(SettingsButtonTest, ASettingChangedElsewhereShowsAtTheNextUpdate)
{
    scene_.Frame();
    live_ = QualityLow;
    // Nothing notifies the button; it picks up the change by asking for the value in its update.
    scene_.Frame();
    EXPECT_EQ(Shown(), "Aii");
}

TEST(SettingsButtonUnboundTest, AButtonWithoutFunctionsDoesNothing)
{
    MenuScene scene;
    GameObject* object = scene.AddObject("Loose", {0.0f, 0.0f}, {20.0f, 10.0f});
    auto* button = object->AddComponent<SettingsButton>();
    ASSERT_NE(object->GetComponent<Sprite>(), nullptr);
    scene.Wake();
    scene.MoveMouse({0.0f, 0.0f});
    // A press right on the button is the moment when the missing functions would be called.
    scene.PressLeft();
    scene.Frame();
    EXPECT_EQ(button->GetShownTexture(), nullptr);
}

class SettingToggleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        object_ = scene_.AddObject("Toggle", {0.0f, 0.0f}, {10.0f, 10.0f});
        toggle_ = object_->AddComponent<SettingToggle>();
        toggle_->Bind([this](bool on) { on_ = on; }, [this] { return on_; }, &off_, &onTexture_);
        scene_.Wake();
    }

    void Click()
    {
        // The point is a corner of the 10 x 10 box, so the edge counts as inside. The mouse leaves
        // before the last frame, since hovering would show the on texture whatever the setting.
        scene_.MoveMouse({5.0f, -5.0f});
        scene_.PressLeft();
        scene_.Frame();
        scene_.ReleaseLeft();
        scene_.MoveMouse({50.0f, 50.0f});
        scene_.Frame();
    }

    std::string Text() const { return object_->GetComponent<SpriteText>()->Text; }

    Texture off_{"off.png", 0};
    Texture onTexture_{"on.png", 0};
    bool on_ = false;
    MenuScene scene_;
    GameObject* object_ = nullptr;
    SettingToggle* toggle_ = nullptr;
};

TEST_F(SettingToggleTest, TheToggleAddsItsSpriteAndCentredText)
{
    ASSERT_NE(object_->GetComponent<Sprite>(), nullptr);
    ASSERT_NE(object_->GetComponent<SpriteText>(), nullptr);
    EXPECT_TRUE(object_->GetComponent<SpriteText>()->centerAlignment_);
}

TEST_F(SettingToggleTest, EachClickFlipsTheSettingAndTheBoxShowsXExactlyWhenOn)
{
    scene_.Frame();
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(toggle_->GetShownTexture(), &off_);
    // Starting from off, three clicks give on, off, on, so both directions are covered and the
    // first one twice.
    for (bool expected : {true, false, true}) {
        Click();
        EXPECT_EQ(on_, expected);
        EXPECT_EQ(Text(), expected ? "x" : "");
        EXPECT_EQ(toggle_->GetShownTexture(), expected ? &onTexture_ : &off_);
    }
}

TEST_F(SettingToggleTest, HoverShowsTheOnTextureWithoutTheMark)
{
    scene_.MoveMouse({0.0f, 0.0f});
    scene_.Frame();
    EXPECT_EQ(toggle_->GetShownTexture(), &onTexture_);
    // Texture and mark follow different rules: hovering alone changes the texture, while the x
    // needs the setting to be on.
    EXPECT_EQ(Text(), "");
    EXPECT_FALSE(on_);
    on_ = true; // changed elsewhere
    scene_.MoveMouse({50.0f, 0.0f});
    scene_.Frame();
    EXPECT_EQ(Text(), "x");
}

} // namespace
