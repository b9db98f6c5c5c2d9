// The bundled project Resources/Config: its game-start file names a first level that loads, and every file
// is in the form the serializers write.
#include "Core/GameObject.h"
#include "Platform/JsonValue.h"
#include "Serialization/GameStartSerializer.h"
#include "Serialization/LevelSerializer.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/LevelText.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace KestrinEngine {
namespace {

using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;

TEST(BundledProject, StartsWithALevelThatLoads)
{
    ScopedWorkingDirectory inSource(KESTRIN_SOURCE_DIR);
    FakeSerializationHost host;
    GameStartSerializer gameStart(&host, SerializerNames::GameStart);
    testing::internal::CaptureStdout();
    gameStart.Load(SerializerNames::DefaultProject, "", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(host.gameTitle, "Idrazel");
    ASSERT_FALSE(host.levelName.empty());

    GameObject space("Space");
    host.levelSpace = &space;
    LevelSerializer level(&host, SerializerNames::Level);
    testing::internal::CaptureStdout();
    level.Load(SerializerNames::DefaultProject, host.levelName, &space);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), host.levelName + "\n");
    EXPECT_EQ(space.GetName(), host.levelName);
    EXPECT_GE(space.GetChildren().size(), 3u);

    // Written as the level writer writes it, apart from the ids in the entries' keys.
    std::string text;
    ASSERT_TRUE(LevelSerializer::ReadWholeFile("Resources/Config/Level - " + host.levelName + ".json", text));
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
