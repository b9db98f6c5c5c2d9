// The bundled project Resources/Config: its game-start file names a first level that loads, and every file
// is in the form the serializers write.
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "Game/GameBindings.h"
#include "Platform/Json/JsonValue.h"
#include "Scripting/LuaComponent.h"
#include "Scripting/LuaEngine.h"
#include "Serialization/GameStartSerializer.h"
#include "Platform/OS/WholeFile.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/GLTestContext.h"
#include "support/LevelText.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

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
        SetMessageSink(
            [this](const std::string& text, int level) { messages.push_back(std::to_string(level) + " " + text); });
        KestrinEngine::ScopedMessageSink streams;
        BindGameToLua(lua);
        lua.LoadCoreScripts();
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
    KestrinEngine::ScopedMessageSink streams;
    level.Load(SerializerNames::DefaultProject, name, space.get());
    EXPECT_EQ(streams.TakeOutput(), name + "\n");
    EXPECT_EQ(messages, std::vector<std::string>{});
    EXPECT_EQ(space->GetName(), name);
    EXPECT_GE(space->GetChildren().size(), 1u);

    const Platform::WholeFile file = Platform::ReadWholeFile("Resources/Config/Level - " + name + ".json");
    ASSERT_TRUE(file) << file.error;
    EXPECT_EQ(KestrinTest::WithoutObjectKeys(level.WriteLevel(*space)), KestrinTest::WithoutObjectKeys(file.text));
}

INSTANTIATE_TEST_SUITE_P(Game, BundledLevels,
                         testing::Values("Main Menu", "Green Hill Zone", "Settings", "Credits", "PauseMenu"),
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
    KestrinEngine::ScopedMessageSink streams;
    gameStart.Load(SerializerNames::DefaultProject, "", nullptr);
    EXPECT_EQ(streams.TakeOutput(), "");
    EXPECT_EQ(host.gameTitle, "Idrazel");
    EXPECT_EQ(host.levelName, "Main Menu");
}

// The editor reads the project file and writes both files on its first save; the game reads the game-start
// file. They agree, so that a save from the editor does not make the game start elsewhere, and every level of
// the project is one of their spaces.
TEST(BundledProject, ProjectAndGameStartFilesNameTheSameStartAndSpaces)
{
    const std::filesystem::path config = std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources/Config";
    Platform::JsonValue project;
    Platform::JsonValue gameStart;
    ASSERT_NO_THROW(project.LoadFromFile(config / "Project.proj"));
    ASSERT_NO_THROW(gameStart.LoadFromFile(config / "GameStart.json"));
    EXPECT_EQ(project["ZInitial Level"].GetString(), "Main Menu");
    EXPECT_EQ(gameStart["3Initial Level"].GetString(), "Main Menu");
    EXPECT_EQ(project["Game Title"].GetString(), gameStart["1Game Title"].GetString());
    auto names = [](const Platform::JsonValue& list) {
        std::set<std::string> set;
        for (const Platform::JsonValue& name : list.GetArray())
            set.insert(name.GetString());
        return set;
    };
    const std::set<std::string> spaces = names(project["Spaces"]);
    EXPECT_EQ(spaces, names(gameStart["2Spaces"]));
    std::set<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(config)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("Level - ", 0) == 0 && entry.path().extension() == ".json")
            levels.insert(file.substr(8, file.size() - 8 - 5));
    }
    EXPECT_EQ(spaces, levels);
}

// The demo level has no scripts; it is read as the level tools read it, without resources.
TEST(BundledProject, TheDemoLevelIsWrittenAsItIsStored)
{
    ScopedWorkingDirectory inSource(KESTRIN_SOURCE_DIR);
    FakeSerializationHost host;
    GameObject space("Space");
    host.levelSpace = &space;
    LevelSerializer level(&host, SerializerNames::Level);
    KestrinEngine::ScopedMessageSink streams;
    level.Load(SerializerNames::DefaultProject, "Demo", &space);
    EXPECT_EQ(streams.TakeOutput(), "Demo\n");
    EXPECT_GE(space.GetChildren().size(), 3u);
    const Platform::WholeFile file = Platform::ReadWholeFile("Resources/Config/Level - Demo.json");
    ASSERT_TRUE(file) << file.error;
    EXPECT_EQ(KestrinTest::WithoutObjectKeys(level.WriteLevel(space)), KestrinTest::WithoutObjectKeys(file.text));
}

TEST(BundledProject, EveryProjectFileReads)
{
    for (const char* file :
         {"GameStart.json", "Project.proj", "Kits.kit", "Banks.json", "Sound Events.json", "Global Vars.json"}) {
        Platform::JsonValue value;
        EXPECT_NO_THROW(value.LoadFromFile(std::filesystem::path(KESTRIN_SOURCE_DIR) / "Resources/Config" / file))
            << file;
        EXPECT_TRUE(value.IsObject()) << file;
    }
}

} // namespace
} // namespace KestrinEngine
