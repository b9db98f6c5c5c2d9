// The level loader keeps the first engine it is given.
#include "Components/LevelLoaderComponent.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"

#include <gtest/gtest.h>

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
    auto* engine = reinterpret_cast<Engine*>(first);
    loader->SetEngine(engine);
    EXPECT_TRUE(messages.empty());
    loader->SetEngine(reinterpret_cast<Engine*>(second));
    EXPECT_EQ(loader->GetEngine(), engine);
    SetMessageSink({});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Someone tried to change the engine. Don't do that. Bad.");
    EXPECT_EQ(messages[0].second, 5);
}
