// The bundled project Resources/Config: its game-start file names a first level that loads, and every file
// is in the form the serializers write.
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Platform/JsonValue.h"
#include "Scripting/LuaBinder.h"
#include "Scripting/LuaComponent.h"
#include "Scripting/LuaEngine.h"
#include "Serialization/GameStartSerializer.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/GLTestContext.h"
#include "support/LevelText.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace KestrinEngine {
namespace {

using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;

// The game's levels read with the bundled scripts running, as in the game: every level loads without a
// message and is written back exactly as the file holds it, apart from the ids in the entries' keys.
class BundledLevels : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        // Scripts load with the other queued resources, the sprites' shaders among them.
        std::string error;
        ASSERT_TRUE(KestrinTest::GLTestContext::EnsureContext(&error)) << error;
        SetMessageSink([this](const std::string& text, int level) { messages.push_back(std::to_string(level) + " " + text); });
        testing::internal::CaptureStdout();
        LuaBinder::BindAll(lua);
        lua.LoadCoreScripts();
        testing::internal::GetCapturedStdout();
        luaState = lua.GetState();
        gResourceManager = &resources;
    }
    void TearDown() override
    {
        space.reset();
        resources.UnloadAll();
        gResourceManager = nullptr;
        luaState = nullptr;
        SetMessageSink({});
    }

    ScopedWorkingDirectory inSource{KESTRIN_SOURCE_DIR};
    LuaEngine lua{nullptr};
    ResourceManager resources{2};
    std::unique_ptr<GameObject> space = std::make_unique<GameObject>("Space");
    std::vector<std::string> messages;
};

TEST_P(BundledLevels, LoadsQuietlyAndIsWrittenAsItIsStored)
{
    const std::string name = GetParam();
    FakeSerializationHost host;
    host.levelSpace = space.get();
    LevelSerializer level(&host, SerializerNames::Level);
    testing::internal::CaptureStdout();
    level.Load(SerializerNames::DefaultProject, name, space.get());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), name + "\n");
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(space->GetName(), name);
    EXPECT_GE(space->GetChildren().size(), 1u);

    std::string text;
    ASSERT_TRUE(LevelSerializer::ReadWholeFile("Resources/Config/Level - " + name + ".json", text));
    EXPECT_EQ(KestrinTest::WithoutObjectKeys(level.WriteLevel(*space)), KestrinTest::WithoutObjectKeys(text));
}

INSTANTIATE_TEST_SUITE_P(Game, BundledLevels, testing::Values("Main Menu", "Green Hill Zone", "Settings", "Credits", "PauseMenu"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name;
                             for (const char* c = info.param; *c; ++c)
                                 if (*c != ' ')
                                     name += *c;
                             return name;
                         });

TEST(BundledProject, StartsWithTheMainMenu)
{
    ScopedWorkingDirectory inSource(KESTRIN_SOURCE_DIR);
    FakeSerializationHost host;
    GameStartSerializer gameStart(&host, SerializerNames::GameStart);
    testing::internal::CaptureStdout();
    gameStart.Load(SerializerNames::DefaultProject, "", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(host.gameTitle, "Idrazel");
    EXPECT_EQ(host.levelName, "Main Menu");
}

// The demo level has no scripts; it is read as the level tools read it, without resources.
TEST(BundledProject, TheDemoLevelIsWrittenAsItIsStored)
{
    ScopedWorkingDirectory inSource(KESTRIN_SOURCE_DIR);
    FakeSerializationHost host;
    GameObject space("Space");
    host.levelSpace = &space;
    LevelSerializer level(&host, SerializerNames::Level);
    testing::internal::CaptureStdout();
    level.Load(SerializerNames::DefaultProject, "Demo", &space);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Demo\n");
    EXPECT_GE(space.GetChildren().size(), 3u);
    std::string text;
    ASSERT_TRUE(LevelSerializer::ReadWholeFile("Resources/Config/Level - Demo.json", text));
    EXPECT_EQ(KestrinTest::WithoutObjectKeys(level.WriteLevel(space)), KestrinTest::WithoutObjectKeys(text));
}

TEST(BundledProject, EveryProjectFileReads)
{
    for (const char* file : {"GameStart.json", "Project.proj", "Kits.kit", "Banks.json", "Sound Events.json",
                             "Global Vars.json"}) {
        Platform::JsonValue value;
        EXPECT_NO_THROW(value.LoadFromFile(std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources/Config" / file)) << file;
        EXPECT_TRUE(value.IsObject()) << file;
    }
}

} // namespace
} // namespace KestrinEngine
