// The level loader: the first engine stays; the fade timing of a request, requests dropped while busy, a
// fade of 0 switching at once, the unpause, the interface-level requests and the one working loader. The
// timing cases run on a real engine (its window under the test display) with the level space's events sent
// by hand, so the steps are exact.
#include "Components/LevelLoaderComponent.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "Engine.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/Sprite.h"
#include "support/WindowedEngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace KestrinEngine;

TEST(LevelLoaderComponent, TheFirstEngineStaysAndALaterOneIsRefused)
{
    std::vector<std::pair<std::string, int>> messages;
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    GameObject space("Space");
    auto* loader = space.AddComponent<LevelLoaderComponent>();
    EXPECT_EQ(loader->GetEngine(), nullptr);
    alignas(8) char first[8];
    alignas(8) char second[8];
    auto* engine = reinterpret_cast<GameHost*>(first);
    loader->SetEngine(engine);
    EXPECT_TRUE(loader->hasBeenSet_);
    EXPECT_TRUE(messages.empty());
    loader->SetEngine(reinterpret_cast<GameHost*>(second));
    EXPECT_EQ(loader->GetEngine(), engine);
    SetMessageSink({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Someone tried to change the engine. Don't do that. Bad.");
    EXPECT_EQ(messages[0].second, 5);
}

TEST(LevelLoaderComponent, OnlyOneLoaderWorksAtATime)
{
    GameObject space("Space");
    auto* working = space.AddComponent<LevelLoaderComponent>();
    EXPECT_TRUE(working->IsWorking());
    GameObject other("elsewhere");
    ScopedMessageSink streams;
    auto* second = other.AddComponent<LevelLoaderComponent>();
    EXPECT_EQ(streams.TakeOutput(), "&& Error && Level loader component ONLY goes on the space. Use:\n"
                                    "    Events::LevelLoad loader(\"LEVEL\");\n"
                                    "    Owner->GetSpace()->SendEvent(&loader); \n"
                                    "To load a level instead.\n");
    EXPECT_FALSE(second->IsWorking());
    EXPECT_EQ(other.GetComponent<Events::EventListener<Events::Awake>>(), nullptr); // inert: subscribed nowhere
    EXPECT_EQ(LevelLoaderComponent::WorkingInstance(), working);
    // A working loader that is deleted gives up its place.
    space.RemoveComponentById(TypeId<LevelLoaderComponent>::id);
    EXPECT_EQ(LevelLoaderComponent::WorkingInstance(), nullptr);
    GameObject later("Space");
    EXPECT_TRUE(later.AddComponent<LevelLoaderComponent>()->IsWorking());
}

namespace {

class LevelLoaderEngineTest : public KestrinTest::WindowedEngineTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(WindowedEngineTest::SetUp());
        space_ = engine_->GetSpace();
        loader_ = space_->AddComponent<LevelLoaderComponent>();
        ASSERT_TRUE(loader_->IsWorking());
        loader_->SetEngine(engine_.get());
        space_->SendAwake();
        // The main camera's component (get-or-add: the engine may already have given it one).
        camera_ = engine_->GetCamera()->AddComponent<CameraComponent>();
        ASSERT_NE(camera_, nullptr);
    }
    void TearDown() override
    {
        // The loader goes before the engine, which owns its space.
        if (space_)
            space_->RemoveComponentById(TypeId<LevelLoaderComponent>::id);
        WindowedEngineTest::TearDown();
    }

    void Request(const std::string& level, float fade) { Events::SendEvent(space_, Events::LevelLoad(level, fade)); }
    void Logic(double delta) { Events::SendEvent(space_, Events::LogicUpdate{delta, 1.0, nullptr, nullptr}); }

    GameObject* space_ = nullptr;
    LevelLoaderComponent* loader_ = nullptr;
    CameraComponent* camera_ = nullptr;
};

} // namespace

TEST_F(LevelLoaderEngineTest, AFadedRequestSwitchesAfterTheFadeOutAndIsBusyForTwiceTheFade)
{
    const std::string before = engine_->GetLevelName();
    engine_->SetPaused(true);
    Request("Cave", 1.0f);
    EXPECT_FALSE(engine_->Paused()); // unpaused at once
    EXPECT_TRUE(camera_->IsFadingOut());
    EXPECT_FALSE(loader_->IsIdle());

    struct Step {
        double delta;
        bool switchPending;
        bool idle;
    };
    // Steps of scaled time: the switch is asked for in the update that reaches 1 s, the loader is free after
    // another second of fade-in; a second request meanwhile is dropped.
    const Step steps[] = {
        {0.5, false, false}, {0.25, false, false}, {0.25, true, false}, {0.5, true, false}, {0.5, true, true}};
    for (const Step& step : steps) {
        Request("Elsewhere", 1.0f);
        Logic(step.delta);
        EXPECT_EQ(engine_->LevelSwitchPending(), step.switchPending) << step.delta;
        EXPECT_EQ(loader_->IsIdle(), step.idle) << step.delta;
    }
    EXPECT_EQ(engine_->GetLevelName(), "Cave");
    EXPECT_NE(before, "Cave");
    EXPECT_TRUE(camera_->IsFadingIn());
    // Free again: the next request is taken.
    Request("Tower", 0.5f);
    EXPECT_FALSE(loader_->IsIdle());
    Logic(0.5);
    EXPECT_EQ(engine_->GetLevelName(), "Tower");
}

TEST_F(LevelLoaderEngineTest, ARequestWithoutAFadeSwitchesAtOnceAndLeavesThePause)
{
    const float noFades[] = {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()};
    for (float fade : noFades) {
        engine_->SetPaused(true);
        const std::string level = "Level" + std::to_string(static_cast<int>(std::isnan(fade) ? 9 : fade));
        Request(level, fade);
        EXPECT_TRUE(engine_->LevelSwitchPending());
        EXPECT_EQ(engine_->GetLevelName(), level);
        EXPECT_TRUE(engine_->Paused()) << fade;
        EXPECT_TRUE(loader_->IsIdle());
        EXPECT_FALSE(camera_->IsFadingOut());
        engine_->SetPaused(false);
    }
}

TEST_F(LevelLoaderEngineTest, TheGearOfTheInterfaceIsHiddenByAFade)
{
    GameObject* gear = engine_->GetUISpace()->AddChild(new GameObject("Gear"));
    Sprite* sprite = gear->AddComponent<Sprite>();
    sprite->SetAlpha(1.0f);
    Request("Cave", 1.0f);
    EXPECT_FLOAT_EQ(sprite->GetTint().w, 0.0f);
}

TEST_F(LevelLoaderEngineTest, InterfaceLevelRequestsGoStraightToTheEngine)
{
    Request("Cave", 1.0f); // busy does not matter
    Events::SendEvent(space_, Events::UILevelLoad{"Inventory"});
    EXPECT_TRUE(engine_->UILevelSwitchPending());
    EXPECT_EQ(engine_->PendingUILevel(), "Inventory");
}
