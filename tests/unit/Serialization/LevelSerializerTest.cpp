// Level files: the byte-for-byte round trip, a hand-written golden level, malformed files, and the rules of
// what is saved, what is loaded and who is woken.
#include "Serialization/LevelSerializer.h"

#include "Core/ComponentIncludes.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/LevelText.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace KestrinEngine {
namespace {

using KestrinTest::FakeSerializationHost;
using KestrinTest::WithoutObjectKeys;
using KestrinTest::TemporaryFolder;
using KestrinTest::ScopedWorkingDirectory;

std::string ReadData(const std::string& relative)
{
    std::ifstream file(std::string(KESTRIN_TEST_DATA_DIR) + "/" + relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Gives every registered member of the component a value of its own, so a lost or swapped member shows.
template <typename C>
void FillMembers(C& component, int& counter)
{
    ForEachVariableKind([&]<VariableKind Kind>() {
        for (auto* node = SerializedMemberList<C, Kind>::head; node != nullptr; node = node->next) {
            auto& value = node->In(component);
            const int n = ++counter;
            if constexpr (Kind == VariableKind::Bool) {
                value = n % 2 == 0;
            } else if constexpr (Kind == VariableKind::String) {
                // A skeleton name must name a skeleton; the others are free text.
                if (node->name != "atlasName_") {
                    value = "text " + std::to_string(n) + " \"q\" caf\xC3\xA9";
                }
            } else if constexpr (Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 || Kind == VariableKind::Vec4) {
                for (int axis = 0; axis < value.length(); ++axis) {
                    value[axis] = static_cast<float>(n) * 0.1f + static_cast<float>(axis);
                }
            } else if constexpr (Kind == VariableKind::Float || Kind == VariableKind::Double) {
                value = static_cast<float>(n) / 3.0f;
            } else if constexpr (Kind == VariableKind::Int) {
                // A skeleton's animation index must exist in its skeleton.
                value = node->name == "indexOfAnimation_" ? 0 : n;
            } else if constexpr (Kind != VariableKind::SoundCue) {
                value = static_cast<KindType<Kind>>(n);
            }
        }
    });
}

class LevelSerializerTest : public testing::Test {
protected:
    void SetUp() override
    {
        host.levelSpace = &space;
        std::filesystem::create_directories("Resources/Config");
    }

    std::string Capture(const std::function<void()>& action)
    {
        testing::internal::CaptureStdout();
        action();
        return testing::internal::GetCapturedStdout();
    }

    TemporaryFolder folder;
    ScopedWorkingDirectory inFolder{folder.Path()};
    FakeSerializationHost host;
    GameObject space{"Space"};
    LevelSerializer serializer{&host, SerializerNames::Level};
};

TEST_F(LevelSerializerTest, RoundTripsByteForByte)
{
    space.SetName("Round Trip");
    space.AddChild(new GameObject("Bare"));
    int counter = 0;
    ForEachComponentType([&]<typename C>() {
        if constexpr (!std::is_same_v<C, SettingsScreenManager> && !std::is_same_v<C, LevelLoaderComponent>) {
            auto* object = space.AddChild(new GameObject(std::string("With ") + ComponentTypeName<C>::value));
            FillMembers(*object->AddComponent<C>(), counter);
            FillMembers(*object->GetComponent<Transform>(), counter);
        }
    });
    space.AddChild(new GameObject("Crate"));
    space.AddChild(new GameObject("Crate"));
    ASSERT_TRUE(serializer.Save("Config"));
    const std::string first = folder.Read("Resources/Config/Level - Round Trip.json");

    GameObject fresh("Fresh");
    host.levelSpace = &fresh;
    Capture([&] { serializer.Load("Config", "Round Trip", &fresh); });
    EXPECT_EQ(fresh.GetName(), "Round Trip");
    ASSERT_EQ(fresh.GetChildren().size(), space.GetChildren().size());
    EXPECT_EQ(WithoutObjectKeys(serializer.WriteLevel(fresh)), WithoutObjectKeys(first));
}

TEST_F(LevelSerializerTest, AGoldenLevelResavesIdentically)
{
    const std::string golden = ReadData("Levels/Level - Golden.json");
    ASSERT_FALSE(golden.empty());
    ASSERT_TRUE(serializer.ReadLevel(golden, space, "golden"));
    EXPECT_EQ(WithoutObjectKeys(serializer.WriteLevel(space)), WithoutObjectKeys(golden));
    EXPECT_EQ(space.GetChildren().size(), 3u);
}

TEST_F(LevelSerializerTest, WhatIsSavedAndWhatIsReported)
{
    space.AddChild(new GameObject("Default"));
    space.AddChild(new GameObject("Default2"));
    auto* hidden = space.AddChild(new GameObject("Tool"));
    hidden->SetSerialize(false);
    auto* marked = space.AddChild(new GameObject("Gone"));
    marked->Delete();
    auto* parent = space.AddChild(new GameObject("Parent"));
    parent->AddChild(new GameObject("Child"));
    const std::string output = Capture([&] {
        const std::string text = serializer.WriteLevel(space);
        rapidjson::Document document;
        document.Parse(text.c_str());
        std::vector<std::string> names;
        for (auto member = document.MemberBegin(); member != document.MemberEnd(); ++member) {
            if (member->value.IsObject()) {
                names.emplace_back(member->value["~~Name"].GetString());
            }
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Default2", "Parent"}));
    });
    EXPECT_NE(output.find("WARNING: Saving the level: an object named \"Default\""), std::string::npos) << output;
    EXPECT_NE(output.find("WARNING: Saving the level: \"Child\", a child of \"Parent\", is not saved"), std::string::npos)
        << output;
}

TEST_F(LevelSerializerTest, TwoObjectsOfOneNameGetKeysOfTheirIds)
{
    auto* first = space.AddChild(new GameObject("Crate"));
    auto* second = space.AddChild(new GameObject("Crate"));
    const std::string text = serializer.WriteLevel(space);
    auto binary = [](int id) {
        std::string digits;
        for (auto value = static_cast<unsigned>(id); value != 0; value >>= 1) {
            digits.insert(digits.begin(), static_cast<char>('0' + (value & 1)));
        }
        return digits;
    };
    EXPECT_NE(text.find("\"Crate" + binary(first->GetID()) + "\": {"), std::string::npos);
    EXPECT_NE(text.find("\"Crate" + binary(second->GetID()) + "\": {"), std::string::npos);
    EXPECT_EQ(text.rfind("{\n    \"~~Space\": \"Space\",\n", 0), 0u);
    EXPECT_NE(text.back(), '\n');
}

// Records which objects were woken, in order; the space's recorder spawns a child while the pass runs.
std::vector<std::string> woken;

class AwakeRecorder : public Component {
public:
    AwakeRecorder(GameObject* owner, bool spawn) : Component(owner), spawn_(spawn)
    {
        owner->AddComponent<Events::EventListener<Events::Awake>>()->Connect(this, &AwakeRecorder::OnAwake);
    }
    void OnAwake(const Events::Awake*)
    {
        woken.push_back(owner_->GetName());
        if (spawn_) {
            auto* spawned = owner_->AddChild(new GameObject("Spawned"));
            spawnedRecorder = std::make_unique<AwakeRecorder>(spawned, false);
        }
    }
    std::unique_ptr<AwakeRecorder> spawnedRecorder;

private:
    bool spawn_;
};

TEST_F(LevelSerializerTest, LoadMarksTheOldObjectsAndWakesTheSpaceThenItsChildren)
{
    woken.clear();
    AwakeRecorder spaceRecorder(&space, true);
    auto* old = space.AddChild(new GameObject("Old"));
    AwakeRecorder oldRecorder(old, false);
    auto* tool = space.AddChild(new GameObject("ToolObject"));
    folder.Write("Resources/Config/Level - Small.json",
                     R"({"~~Space": "Small", "A1": {"~~Name": "A"}, "T1": {"~~Name": "MouseDebug"}, "B10": 7})");
    const std::string output = Capture([&] { serializer.Load("Config", "Small", &space); });
    EXPECT_EQ(output, "Small\nERROR: DID NOT LOAD MouseDebug\n");
    EXPECT_TRUE(old->IsMarkedForDestruction());
    EXPECT_FALSE(tool->IsMarkedForDestruction());
    EXPECT_EQ(space.GetName(), "Small");
    std::vector<std::string> names;
    for (const GameObject* child : space.GetChildren()) {
        names.push_back(child->GetName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Old", "ToolObject", "A", "Default", "Spawned"}));
    EXPECT_EQ(woken, (std::vector<std::string>{"Small", "Old"}));
}

TEST_F(LevelSerializerTest, MissingAndEmptyLevels)
{
    auto* old = space.AddChild(new GameObject("Old"));
    EXPECT_EQ(Capture([&] { serializer.Load("Config", "", &space); }), "");
    EXPECT_TRUE(old->IsMarkedForDestruction());
    EXPECT_EQ(Capture([&] { serializer.Load("Config", "Nowhere", &space); }),
              "ERROR: File Resources/Config/Level - Nowhere.json failed to open\n");
    EXPECT_EQ(space.GetChildren().size(), 1u);
}

TEST_F(LevelSerializerTest, MalformedLevelsAreReportedAndPlayGoesOn)
{
    const std::filesystem::path malformed = std::filesystem::path(KESTRIN_TEST_DATA_DIR) / "Levels" / "Malformed";
    std::vector<std::filesystem::path> files(std::filesystem::directory_iterator(malformed), {});
    ASSERT_GE(files.size(), 5u);
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        std::string text;
        ASSERT_TRUE(LevelSerializer::ReadWholeFile(file, text));
        GameObject target("Target");
        Capture([&] { serializer.ReadLevel(text, target, file.filename().string()); });
        for (const GameObject* child : target.GetChildren()) {
            EXPECT_NE(child->GetComponent<Transform>(), nullptr) << file;
        }
    }
    // Nesting far deeper than any stack allows is refused by the parser, not by a crash.
    const std::string deep = "{\"~~Space\": \"Deep\", \"A\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    GameObject target("Target");
    Capture([&] { EXPECT_TRUE(serializer.ReadLevel(deep, target, "deep")); });
    const std::string truncated = R"({"~~Space": "Cut", "A1": {"~~Name": "A", "Transform": {"rotation_": 1.)";
    const std::string output = Capture([&] { EXPECT_FALSE(serializer.ReadLevel(truncated, target, "cut")); });
    EXPECT_EQ(output.rfind("ERROR: Level cut failed to parse: ", 0), 0u) << output;
}

TEST_F(LevelSerializerTest, NamesThatWouldBecomePathsAreChecked)
{
    folder.Write("Resources/Config/Level - Escape.json", R"({"~~Space": "../../outside", "A1": {"~~Name": "A"}})");
    const std::string output = Capture([&] { serializer.Load("Config", "Escape", &space); });
    EXPECT_NE(output.find("ERROR: Refused the space name \"../../outside\""), std::string::npos) << output;
    EXPECT_EQ(space.GetName(), "Space");
    for (const char* level : {"../Escape", "/etc/passwd", "a\\b", "bad\nname"}) {
        const std::string refused = Capture([&] { serializer.Load("Config", level, &space); });
        EXPECT_NE(refused.find("ERROR: Refused the file name"), std::string::npos) << level;
    }
    space.SetName("../up");
    Capture([&] { EXPECT_FALSE(serializer.Save("Config")); });
}

TEST_F(LevelSerializerTest, AFailedSaveKeepsThePreviousFile)
{
    folder.Write("Resources/Config/Level - Space.json", "previous");
    std::filesystem::create_directory("Resources/Config/Level - Space.json.tmp");
    const std::string output = Capture([&] { EXPECT_FALSE(serializer.Save("Config")); });
    EXPECT_NE(output.find("ERROR: File Resources/Config/Level - Space.json was not saved"), std::string::npos);
    EXPECT_EQ(folder.Read("Resources/Config/Level - Space.json"), "previous");
}

} // namespace
} // namespace KestrinEngine
