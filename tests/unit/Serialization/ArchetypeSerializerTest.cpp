// Archetype files: one file per prototype, read back into the archetype table; stale files of removed or
// renamed archetypes are deleted on save.
#include "Serialization/ArchetypeSerializer.h"

#include "Core/GameObject.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>

namespace KestrinEngine {
namespace {

using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;

class ArchetypeSerializerTest : public testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories("Resources/Config"); }
    void TearDown() override
    {
        for (auto& [name, prototype] : host.archetypes) {
            delete prototype;
        }
        for (GameObject* replaced : replaced_) {
            delete replaced;
        }
    }
    GameObject* Prototype(const std::string& name, float rotation)
    {
        auto* prototype = new GameObject(name);
        prototype->GetComponent<Transform>()->rotation_ = rotation;
        host.archetypes[name] = prototype;
        return prototype;
    }
    // Keeps prototypes that a load replaced in the table until the test ends.
    void Keep(GameObject* prototype) { replaced_.push_back(prototype); }

    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder{folder.Path()};
    FakeSerializationHost host;
    ArchetypeSerializer serializer{&host, SerializerNames::Archetypes};
    std::vector<GameObject*> replaced_;
};

TEST_F(ArchetypeSerializerTest, SavesOneFilePerPrototypeAndLoadsThemBack)
{
    Prototype("Crate", 1.0f);
    Prototype("Spike Ball", 2.0f);
    ASSERT_TRUE(serializer.Save("Config"));
    const std::string crate = folder.Read("Resources/Config/Archetype - Crate.arch");
    EXPECT_EQ(crate.rfind("{\n    \"Crate\": {\n        \"~~Name\": \"Crate\",\n        \"Transform\": {\n", 0), 0u)
        << crate;

    SerializationManager manager(&host);
    EXPECT_EQ(manager.ListArchetypes("Config"), (std::vector<std::string>{"Crate", "Spike Ball"}));
    for (auto& [name, prototype] : host.archetypes) {
        Keep(prototype);
    }
    host.archetypes.clear();
    serializer.Load("Config", "Crate", nullptr);
    serializer.Load("Config", "Spike Ball", nullptr);
    ASSERT_EQ(host.archetypes.size(), 2u);
    EXPECT_EQ(host.archetypes.at("Spike Ball")->GetComponent<Transform>()->rotation_, 2.0f);
    EXPECT_EQ(host.archetypes.at("Crate")->GetSpace(), nullptr);
    EXPECT_EQ(serializer.WriteArchetype(*host.archetypes.at("Crate")), crate);
}

TEST_F(ArchetypeSerializerTest, RemovedAndRenamedArchetypesDoNotComeBack)
{
    Prototype("Crate", 1.0f);
    Prototype("Old Name", 2.0f);
    ASSERT_TRUE(serializer.Save("Config"));
    delete host.archetypes["Crate"];
    host.archetypes["Crate"] = nullptr;
    host.archetypes["Old Name"]->SetName("New Name");
    KestrinEngine::ScopedMessageSink streams;
    ASSERT_TRUE(serializer.Save("Config"));
    SerializationManager manager(&host);
    EXPECT_EQ(manager.ListArchetypes("Config"), (std::vector<std::string>{"New Name"}));
}

// Renames never lose an archetype: the new file is written before the old one goes, a refused or failed
// write keeps the old file, and a name that another prototype takes over keeps its file for that prototype.
TEST_F(ArchetypeSerializerTest, RenamingNeverLosesAnArchetype)
{
    SerializationManager manager(&host);
    auto fileOf = [&](const std::string& name) {
        return folder.Read("Resources/Config/Archetype - " + name + ".arch");
    };
    Prototype("Old", 1.0f);
    ASSERT_TRUE(serializer.Save("Config"));
    const std::string oldFile = fileOf("Old");
    ASSERT_FALSE(oldFile.empty());

    // A new name that is no plain file name is refused: the old file stays.
    host.archetypes["Old"]->SetName("../Escape");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(serializer.Save("Config"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(fileOf("Old"), oldFile);

    // A write that fails (a folder stands where its temporary file goes): the old file stays.
    host.archetypes["Old"]->SetName("New");
    std::filesystem::create_directory("Resources/Config/Archetype - New.arch.tmp");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(serializer.Save("Config"));
    const std::string failed = testing::internal::GetCapturedStdout();
    EXPECT_NE(failed.find("ERROR: File Resources/Config/Archetype - New.arch was not saved"), std::string::npos)
        << failed;
    EXPECT_EQ(fileOf("Old"), oldFile);
    EXPECT_EQ(manager.ListArchetypes("Config"), (std::vector<std::string>{"Old"}));

    // Once it is written, the old file goes.
    std::filesystem::remove("Resources/Config/Archetype - New.arch.tmp");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(serializer.Save("Config"));
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(manager.ListArchetypes("Config"), (std::vector<std::string>{"New"}));
}

TEST_F(ArchetypeSerializerTest, NamesTakenOverByOtherPrototypesKeepTheirFiles)
{
    // Two archetypes swap their names; a removed archetype's name goes to another one.
    Prototype("A", 1.0f);
    Prototype("B", 2.0f);
    Prototype("Crate", 3.0f);
    Prototype("Box", 4.0f);
    ASSERT_TRUE(serializer.Save("Config"));
    host.archetypes["A"]->SetName("B");
    host.archetypes["B"]->SetName("A");
    delete host.archetypes["Crate"];
    host.archetypes["Crate"] = nullptr;
    host.archetypes["Box"]->SetName("Crate");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(serializer.Save("Config"));
    testing::internal::GetCapturedStdout();

    SerializationManager manager(&host);
    EXPECT_EQ(manager.ListArchetypes("Config"), (std::vector<std::string>{"A", "B", "Crate"}));
    for (auto& [name, prototype] : host.archetypes) {
        Keep(prototype);
    }
    host.archetypes.clear();
    for (const char* name : {"A", "B", "Crate"}) {
        serializer.Load("Config", name, nullptr);
    }
    EXPECT_EQ(host.archetypes.at("B")->GetComponent<Transform>()->rotation_, 1.0f);
    EXPECT_EQ(host.archetypes.at("A")->GetComponent<Transform>()->rotation_, 2.0f);
    EXPECT_EQ(host.archetypes.at("Crate")->GetComponent<Transform>()->rotation_, 4.0f);
}

// A prototype renamed onto another archetype's name never takes that archetype's file, and its own old file
// stays: both archetypes load again as they were saved.
TEST_F(ArchetypeSerializerTest, TwoPrototypesOfOneNameNeverShareAFile)
{
    Prototype("FallingPlatform", 1.0f);
    Prototype("Projectile", 2.0f);
    ASSERT_TRUE(serializer.Save("Config"));
    host.archetypes["Projectile"]->SetName("FallingPlatform");
    KestrinEngine::ScopedMessageSink streams;
    EXPECT_FALSE(serializer.Save("Config"));
    EXPECT_NE(streams.TakeOutput().find("ERROR: The archetype stored as Projectile was not saved"), std::string::npos);

    for (auto& [name, prototype] : host.archetypes) {
        Keep(prototype);
    }
    host.archetypes.clear();
    SerializationManager manager(&host);
    for (const std::string& name : manager.ListArchetypes("Config")) {
        serializer.Load("Config", name, nullptr);
    }
    ASSERT_EQ(host.archetypes.size(), 2u);
    EXPECT_EQ(host.archetypes.at("FallingPlatform")->GetComponent<Transform>()->rotation_, 1.0f);
    EXPECT_EQ(host.archetypes.at("Projectile")->GetComponent<Transform>()->rotation_, 2.0f);
}

// A renamed archetype is stored under its new name once saved, and its old file goes from the project even
// when a backup was saved first.
TEST_F(ArchetypeSerializerTest, ARenamedArchetypeTakesItsNewNameInTheTableAndOnDisk)
{
    GameObject* bullet = Prototype("Projectile", 2.0f);
    ASSERT_TRUE(serializer.Save("Config"));
    bullet->SetName("Bullet");
    std::filesystem::create_directories("Resources/Backups/alice/Latest");
    KestrinEngine::ScopedMessageSink streams;
    ASSERT_TRUE(serializer.Save("Backups/alice/Latest"));
    ASSERT_TRUE(serializer.Save("Config"));
    EXPECT_EQ(host.archetypes, (ArchetypeTable{{"Bullet", bullet}}));
    SerializationManager manager(&host);
    EXPECT_EQ(manager.ListArchetypes("Config"), (std::vector<std::string>{"Bullet"}));

    // The old name is free again: an archetype that takes it keeps its file.
    GameObject* projectile = Prototype("Projectile", 3.0f);
    ASSERT_TRUE(serializer.Save("Config"));
    EXPECT_EQ(manager.ListArchetypes("Config"), (std::vector<std::string>{"Bullet", "Projectile"}));
    EXPECT_EQ(host.archetypes.at("Projectile"), projectile);
}

TEST_F(ArchetypeSerializerTest, FilesOfTwoEntriesAndWithoutNames)
{
    folder.Write("Resources/Config/Archetype - Pair.arch",
                 R"({"A": {"~~Name": "First"}, "B": {"~~Name": "ToolObject"}, "C": {"Transform": {}}})");
    serializer.Load("Config", "Pair", nullptr);
    std::vector<std::string> names;
    for (const auto& [name, prototype] : host.archetypes) {
        names.push_back(name);
        EXPECT_EQ(prototype->GetName(), name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "First", "ToolObject"}));
}

TEST_F(ArchetypeSerializerTest, MissingMalformedAndUnsafeFilesLoadNothing)
{
    folder.Write("Resources/Config/Archetype - Broken.arch", "{\"A\": {");
    KestrinEngine::ScopedMessageSink streams;
    serializer.Load("Config", "Missing", nullptr);
    serializer.Load("Config", "Broken", nullptr);
    serializer.Load("Config", "../Broken", nullptr);
    const std::string output = streams.TakeOutput();
    EXPECT_TRUE(host.archetypes.empty());
    EXPECT_NE(output.find("WARNING: Archetype Resources/Config/Archetype - Broken.arch failed to parse"),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("ERROR: Refused the file name"), std::string::npos) << output;
}

} // namespace
} // namespace KestrinEngine
