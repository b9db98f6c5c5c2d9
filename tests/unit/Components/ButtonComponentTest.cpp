// The menu button: its rectangle test, its four states and images, and its one action per press.
#include "Components/ButtonComponent.h"
#include "Components/ContentNames.h"
#include "Components/LevelLoaderComponent.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "GameContent.h"
#include "support/MenuScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::MenuScene;

namespace {

TEST(IsMouseInsideObjectTest, EdgesAreInsideAndRotationIsIgnored)
{
    GameObject object("Box");
    auto* transform = object.AddComponent<Transform>();
    transform->SetTranslation({10.0f, 5.0f, 3.0f});
    transform->SetScale(glm::vec2(20.0f, 10.0f));
    transform->SetRotation(1.0f);
    struct Case {
        glm::vec3 point;
        bool inside;
    };
    // Centre (10,5) and scale (20,10) span x 0..20 and y 0..10. The two corner points lie exactly
    // on the edge and count as inside, and a hundredth beyond it is outside. The z of -99 does not
    // matter. With the rotation of 1 radian applied, the corners would no longer be hit.
    const Case cases[] = {
        {{10.0f, 5.0f, -99.0f}, true},  {{0.0f, 0.0f, 0.0f}, true},    {{20.0f, 10.0f, 0.0f}, true},
        {{-0.01f, 5.0f, 0.0f}, false},  {{20.01f, 5.0f, 0.0f}, false}, {{10.0f, 10.01f, 0.0f}, false},
        {{10.0f, -0.01f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsMouseInsideObject(transform, c.point), c.inside) << c.point.x << ", " << c.point.y;
}

TEST(IsMouseInsideObjectTest, NullTransformIsReportedAndOutside)
{
    ScopedMessageSink streams;
    // Null is answered with false, so a caller may go on without a check of its own, but an error
    // is reported for each such call.
    EXPECT_FALSE(IsMouseInsideObject(nullptr, glm::vec3(0.0f)));
    EXPECT_EQ(streams.TakeOutput(), "&& Error && Transform given to IsMouseInsideObject was nullptr.\n");
}

// Holds one button of 20 by 10 around the origin, so the mouse is over it for x in -10..10 and y
// in -5..5. Level loads are recorded by the scene, and the tests read them to see whether the
// button acted. The scene owns the objects; the pointers are borrowed.
class ButtonComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        scene_.RecordLevelLoads();
        object_ = scene_.AddObject("PlayButton", {0.0f, 0.0f}, {20.0f, 10.0f});
        sprite_ = object_->AddComponent<Sprite>();
        button_ = object_->AddComponent<ButtonComponent>();
        button_->overFile_ = "over.png";
        button_->outFile_ = "out.png";
        button_->downFile_ = "down.png";
        button_->offFile_ = "off.png";
        // The default action of these tests. A test that wants another one has to clear this flag
        // or rely on the order of the actions.
        button_->loadsDemo_ = true;
        scene_.Wake();
    }

    // Leaves the initial pressed state: one frame with the mouse away and the button up.
    void Settle()
    {
        // A button starts out as Pressed, and its action runs on entering that state. Without this
        // frame away from it, the first press in a test would change nothing and load nothing.
        scene_.MoveMouse({100.0f, 100.0f});
        scene_.ReleaseLeft();
        scene_.Frame();
    }

    MenuScene scene_;
    GameObject* object_ = nullptr;
    Sprite* sprite_ = nullptr;
    ButtonComponent* button_ = nullptr;
};

TEST_F(ButtonComponentTest, EachStateShowsItsImage)
{
    struct Step {
        glm::vec2 mouse;
        bool down;
        int state;
        const char* image;
    };
    // One walk through all four states. The first step also takes the button out of its initial
    // Pressed state, so Settle is not needed. (9,4) is just inside the box, and (50,0) is well
    // outside.
    const Step steps[] = {
        {{100.0f, 100.0f}, false, ButtonComponent::Idle, "off.png"},
        {{9.0f, 4.0f}, false, ButtonComponent::Hover, "over.png"},
        {{9.0f, 4.0f}, true, ButtonComponent::Pressed, "down.png"},
        {{50.0f, 0.0f}, true, ButtonComponent::HeldOutside, "out.png"},
        {{50.0f, 0.0f}, false, ButtonComponent::Idle, "off.png"},
    };
    for (const Step& step : steps) {
        scene_.MoveMouse(step.mouse);
        if (step.down)
            scene_.PressLeft();
        else
            scene_.ReleaseLeft();
        scene_.Frame();
        EXPECT_EQ(button_->GetState(), step.state);
        EXPECT_EQ(sprite_->textureFileName_, step.image);
    }
}

TEST_F(ButtonComponentTest, HoldingOverTheButtonFiresOncePerPress)
{
    Settle();
    scene_.MoveMouse({0.0f, 0.0f});
    scene_.PressLeft();
    // Five frames with the button held are one press: the action belongs to the change into
    // Pressed, not to being there.
    for (int i = 0; i < 5; ++i)
        scene_.Frame();
    EXPECT_EQ(scene_.LevelLoads(), std::vector<std::string>{"Green Hill Zone"});
    scene_.ReleaseLeft();
    // The release needs a frame of its own. If the button were pressed again before the next
    // update, it would never see that it had been let go.
    scene_.Frame();
    scene_.PressLeft();
    scene_.Frame();
    EXPECT_EQ(scene_.LevelLoads(), (std::vector<std::string>{"Green Hill Zone", "Green Hill Zone"}));
}

TEST_F(ButtonComponentTest, MovingOntoTheButtonWhileHoldingCountsAsAPress)
{
    Settle();
    scene_.PressLeft();
    scene_.Frame();
    // Held down outside the box, the button does not act yet.
    EXPECT_TRUE(scene_.LevelLoads().empty());
    // The mouse button went down elsewhere, yet entering the box with it held gives the full
    // action. The press does not have to begin on the button.
    scene_.MoveMouse({-9.0f, -4.0f});
    scene_.Frame();
    EXPECT_EQ(scene_.LevelLoads(), std::vector<std::string>{"Green Hill Zone"});
}

TEST_F(ButtonComponentTest, AFreshButtonHeldOverDoesNotFireUntilItLeftThePressedState)
{
    // Settle is left out on purpose. A button that appears under a held mouse, such as in a menu
    // that has just opened, must not act at once.
    scene_.MoveMouse({0.0f, 0.0f});
    scene_.PressLeft();
    scene_.Frame();
    scene_.Frame();
    EXPECT_TRUE(scene_.LevelLoads().empty());
    scene_.ReleaseLeft();
    scene_.Frame();
    scene_.PressLeft();
    scene_.Frame();
    EXPECT_EQ(scene_.LevelLoads(), std::vector<std::string>{"Green Hill Zone"});
}

TEST_F(ButtonComponentTest, MainMenuWinsOverTheOtherActions)
{
    LevelLoaderComponent* loader = scene_.Space().AddComponent<LevelLoaderComponent>();
    button_->loadsMainMenu_ = true;
    button_->closesGame_ = true;
    Settle();
    // SetState runs the action itself, so no mouse or frame is needed to trigger it.
    button_->SetState(ButtonComponent::Pressed);
    // All three action flags are set, since loadsDemo_ comes from SetUp. One load shows that the
    // first match ends the choice.
    EXPECT_EQ(scene_.LevelLoads(), std::vector<std::string>{"Main Menu"});
    EXPECT_EQ(loader->GetEngine(), nullptr);
}

// The levels are the game's content, not the button's: another game's names are the ones loaded.
TEST_F(ButtonComponentTest, TheLevelsLoadedAreTheInstalledMenuLevels)
{
    // The installed names are shared by the whole test program. The destructor puts them back on
    // every way out of the test, or later tests would load Tutorial in place of their own level.
    struct RestoreInstalledContent {
        ~RestoreInstalledContent() { InstallGameContent(InstalledGameContent()); }
    } restore;
    InstallContentNames({InstalledContentNames().playerObject, "Hub", "Tutorial"});
    Settle();
    button_->SetState(ButtonComponent::Pressed);
    // Takes the button out of Pressed, so that the second SetState counts as a new press.
    Settle();
    button_->loadsMainMenu_ = true;
    button_->SetState(ButtonComponent::Pressed);
    // The second press loads Hub although loadsDemo_ is still set, so the main menu goes first
    // here as well.
    EXPECT_EQ(scene_.LevelLoads(), (std::vector<std::string>{"Tutorial", "Hub"}));
}

TEST_F(ButtonComponentTest, QuitWithoutALevelLoaderIsReportedAndNothingElseHappens)
{
    button_->loadsDemo_ = false;
    button_->closesGame_ = true;
    Settle();
    ScopedMessageSink streams;
    button_->SetState(ButtonComponent::Pressed);
    const std::string output = streams.TakeOutput();
    EXPECT_NE(output.find("&& Error && PlayButton cannot end the game"), std::string::npos) << output;
    EXPECT_TRUE(scene_.LevelLoads().empty());
    // A loader without an engine is as good as none.
    scene_.Space().AddComponent<LevelLoaderComponent>();
    // Leaves Pressed again before the second try. What that printed is thrown away, so the last
    // check sees just the new report.
    Settle();
    streams.TakeOutput();
    button_->SetState(ButtonComponent::Pressed);
    EXPECT_NE(streams.TakeOutput().find("cannot end the game"), std::string::npos);
}

TEST_F(ButtonComponentTest, EmptyImageNameIsReportedAndTheOldImageStays)
{
    Settle();
    button_->overFile_.clear();
    scene_.MoveMouse({0.0f, 0.0f});
    ScopedMessageSink streams;
    scene_.Frame();
    // The whole output is compared, so nothing else may be reported in this frame.
    EXPECT_EQ(streams.TakeOutput(), "overFile_ was empty string on PlayButton\n");
    EXPECT_EQ(sprite_->textureFileName_, "off.png");
    // The state changes even though its image is missing. Only the picture lags behind.
    EXPECT_EQ(button_->GetState(), ButtonComponent::Hover);
}

TEST_F(ButtonComponentTest, StateOutOfRangeAndMissingTransformAreReported)
{
    ScopedMessageSink streams;
    button_->SetState(7);
    EXPECT_EQ(streams.TakeOutput(), "&& Error && Button state was not in range of enum!\n");

    // The value is reported but stored all the same, so code that reads the state cannot count on
    // the four named values.
    EXPECT_EQ(button_->GetState(), 7);

    auto* bare = new GameObject("Bare");
    scene_.Space().AddChild(bare);
    bare->RemoveComponentById(TypeId<Transform>::id);
    auto* bareButton = bare->AddComponent<ButtonComponent>();
    // The scene was woken in SetUp, before this object existed, so it has to be woken by itself.
    bare->SendAwake();
    Settle();
    // The frame in Settle already gave the same report for the bare button, so that is removed
    // first. The next frame must then give it exactly once.
    streams.TakeOutput();
    scene_.Frame();
    EXPECT_EQ(streams.TakeOutput(), "&& Error && Owners transform was nullptr in OnLogicUpdate for ButtonComponent.\n");
    // The update returns before it works out a state, so the button keeps the one it was created
    // with.
    EXPECT_EQ(bareButton->GetState(), ButtonComponent::Pressed);
}

TEST_F(ButtonComponentTest, CopyTakesTheImagesButNotTheActions)
{
    GameObject copy("Copy");
    copy.AddComponent<Transform>();
    auto* other = copy.AddComponent<ButtonComponent>();
    other->CopyFrom(*button_);
    EXPECT_EQ(other->overFile_, "over.png");
    EXPECT_EQ(other->outFile_, "out.png");
    EXPECT_EQ(other->downFile_, "down.png");
    EXPECT_EQ(other->offFile_, "off.png");
    // The source has loadsDemo_ set. A copied button looks the same but does nothing until it is
    // given an action.
    EXPECT_FALSE(other->loadsDemo_);
    EXPECT_EQ(other->GetState(), ButtonComponent::Pressed);
}

} // namespace
