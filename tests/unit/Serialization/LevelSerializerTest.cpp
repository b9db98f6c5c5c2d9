// Level files: the byte-for-byte round trip, a hand-written golden level, malformed files, and the rules of
// what is saved, what is loaded and who is woken.
#include "Serialization/LevelSerializer.h"

#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/ScopedMessageSink.h"
#include "Game/ComponentIncludes.h"
#include "Platform/OS/WholeFile.h"
#include "Serialization/SerializerNames.h"
#include "support/FakeSerializationHost.h"
#include "support/LevelText.h"
#include "support/ScopedWorkingDirectory.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <sstream>

namespace KestrinEngine {
namespace {

using KestrinTest::FakeSerializationHost;
using KestrinTest::ScopedWorkingDirectory;
using KestrinTest::TemporaryFolder;
using KestrinTest::WithoutObjectKeys;

// Tests level files in both directions, through WriteLevel and ReadLevel on text and through Save
// and Load on files in a temporary working folder. Round trips build a space, write it, read it
// into another and compare the two texts without object keys, which can contain object ids. Other
// tests pass hand-written or damaged text to the reader and compare the printed lines, the space's
// name and the objects made. Stored levels are opened through KESTRIN_TEST_DATA_DIR, because the
// working directory is the temporary folder.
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
    // Each component type has one linked list of members for each kind of variable. Walking all of
    // the lists reaches members registered later without a change here.
    ForEachVariableKind([&]<VariableKind Kind>() {
        for (auto* node = SerializedMemberList<C, Kind>::head; node != nullptr; node = node->next) {
            auto& value = node->In(component);
            // The counter belongs to the caller and runs on from one component to the next, so
            // numbers do not repeat between components either. Booleans merely alternate with it.
            const int n = ++counter;
            if constexpr (Kind == VariableKind::Bool) {
                value = n % 2 == 0;
            } else if constexpr (Kind == VariableKind::String) {
                // A skeleton name must name a skeleton; the others are free text.
                if (node->name != "atlasName_") {
                    // The quotation marks and the two-byte letter make every such text pass
                    // through escaping and through bytes outside ASCII.
                    value = "text " + std::to_string(n) + " \"q\" caf\xC3\xA9";
                }
            } else if constexpr (Kind == VariableKind::Vec2 || Kind == VariableKind::Vec3 ||
                                 Kind == VariableKind::Vec4) {
                for (int axis = 0; axis < value.length(); ++axis) {
                    // The axis is added so that the coordinates of one vector differ as well: the
                    // value 3 gives about 0.3, 1.3, 2.3 and so on, and swapped axes would show.
                    value[axis] = static_cast<float>(n) * 0.1f + static_cast<float>(axis);
                }
            } else if constexpr (Kind == VariableKind::Float || Kind == VariableKind::Double) {
                // Most thirds have no exact binary form, so a value written with too few digits
                // would read back as another number. The cast to float keeps double members within
                // float precision too.
                value = static_cast<float>(n) / 3.0f;
            } else if constexpr (Kind == VariableKind::Int) {
                // A skeleton's animation index must exist in its skeleton.
                value = node->name == "indexOfAnimation_" ? 0 : n;
            } else if constexpr (Kind != VariableKind::SoundCue) {
                // The remaining kinds are converted from the number. Sound cues are excluded and
                // keep the value they were made with.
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
        // This folder is made for every test, so a save that fails here does so for some other
        // reason than a missing directory.
        std::filesystem::create_directories("Resources/Config");
    }

    std::string Capture(const std::function<void()>& action)
    {
        KestrinEngine::ScopedMessageSink streams;
        action();
        return streams.TakeOutput();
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
    // An object to which no component is added, so that the plainest entry is part of the round
    // trip too.
    space.AddChild(new GameObject("Bare"));
    int counter = 0;
    // Goes through the engine's list of component types, so a type added to that list takes part
    // without being named here.
    ForEachComponentType([&]<typename C>() {
        if constexpr (!std::is_same_v<C, SettingsScreenManager> && !std::is_same_v<C, LevelLoaderComponent>) {
            auto* object = space.AddChild(new GameObject(std::string("With ") + ComponentTypeName<C>::value));
            FillMembers(*object->AddComponent<C>(), counter);
            // The Transform is fetched without having been added, since a new object already has
            // one. It gets values of its own beside those of the component under test.
            FillMembers(*object->GetComponent<Transform>(), counter);
        }
    });
    // Two objects of one name need different keys; if they shared one, the number of children
    // compared below could not be trusted to match.
    space.AddChild(new GameObject("Crate"));
    space.AddChild(new GameObject("Crate"));
    ASSERT_TRUE(serializer.Save("Config"));
    // The file name is made from the space's name, which is why the load below asks for "Round
    // Trip".
    const std::string first = folder.Read("Resources/Config/Level - Round Trip.json");

    GameObject fresh("Fresh");
    // The host must point to the new space as well, because it still refers to the one that was
    // saved.
    host.levelSpace = &fresh;
    Capture([&] { serializer.Load("Config", "Round Trip", &fresh); });
    EXPECT_EQ(fresh.GetName(), "Round Trip");
    ASSERT_EQ(fresh.GetChildren().size(), space.GetChildren().size());
    EXPECT_EQ(WithoutObjectKeys(serializer.WriteLevel(fresh)), WithoutObjectKeys(first));
}

TEST_F(LevelSerializerTest, AGoldenLevelResavesIdentically)
{
    const std::string golden = ReadData("Levels/Level - Golden.json");
    // ReadData gives an empty text when the file cannot be opened, so this stops the test with a
    // clear cause instead of a parse error.
    ASSERT_FALSE(golden.empty());
    ASSERT_TRUE(serializer.ReadLevel(golden, space, "golden"));
    EXPECT_EQ(WithoutObjectKeys(serializer.WriteLevel(space)), WithoutObjectKeys(golden));
    EXPECT_EQ(space.GetChildren().size(), 3u);
}

TEST_F(LevelSerializerTest, WhatIsSavedAndWhatIsReported)
{
    space.AddChild(new GameObject("Default"));
    // Only the exact name "Default" is left out. A name that merely begins with it is saved.
    space.AddChild(new GameObject("Default2"));
    auto* hidden = space.AddChild(new GameObject("Tool"));
    // This object and the next are left out for their state, not their names: one is set not to be
    // saved, the other is marked for deletion.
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
            // The document also holds "~~Space", whose value is a string. Passing over members
            // that are not objects leaves the saved entries, in file order.
            if (member->value.IsObject()) {
                names.emplace_back(member->value["~~Name"].GetString());
            }
        }
        EXPECT_EQ(names, (std::vector<std::string>{"Default2", "Parent"}));
    });
    EXPECT_NE(output.find("WARNING: Saving the level: an object named \"Default\""), std::string::npos) << output;
    EXPECT_NE(output.find("WARNING: Saving the level: \"Child\", a child of \"Parent\", is not saved"),
              std::string::npos)
        << output;
}

TEST_F(LevelSerializerTest, TwoObjectsOfOneNameGetKeysOfTheirIds)
{
    auto* first = space.AddChild(new GameObject("Crate"));
    auto* second = space.AddChild(new GameObject("Crate"));
    const std::string text = serializer.WriteLevel(space);
    // Spells an id in binary without leading zeros, so 5 becomes "101". The shift works on an
    // unsigned value, which is certain to reach zero and end the loop.
    auto binary = [](int id) {
        std::string digits;
        for (auto value = static_cast<unsigned>(id); value != 0; value >>= 1) {
            digits.insert(digits.begin(), static_cast<char>('0' + (value & 1)));
        }
        return digits;
    };
    EXPECT_NE(text.find("\"Crate" + binary(first->GetID()) + "\": {"), std::string::npos);
    EXPECT_NE(text.find("\"Crate" + binary(second->GetID()) + "\": {"), std::string::npos);
    // A reverse search that starts at position 0 can match only there, so this asks whether the
    // text begins with the space's name.
    EXPECT_EQ(text.rfind("{\n    \"~~Space\": \"Space\",\n", 0), 0u);
    // Level text ends without a line break, unlike the project, kit and window files.
    EXPECT_NE(text.back(), '\n');
}

// Records which objects were woken, in order; the space's recorder spawns a child while the pass runs.
std::vector<std::string> woken;

// Writes its owner's name to the shared list when the owner is woken. It is connected through a
// listener component on the owner but is not attached to it, so whoever creates a recorder must
// keep it alive for as long as events may arrive.
class AwakeRecorder : public Component {
public:
    AwakeRecorder(GameObject* owner, bool spawn) : Component(owner), spawn_(spawn)
    {
        // The listener calls back through the bare pointer to this recorder, so the recorder must
        // not be moved or destroyed while the owner can still be woken.
        owner->AddComponent<Events::EventListener<Events::Awake>>()->Connect(this, &AwakeRecorder::OnAwake);
    }
    void OnAwake(const Events::Awake*)
    {
        woken.push_back(owner_->GetName());
        if (spawn_) {
            // Adds to the owner's children while the load may be walking through them, which a
            // pass over a changing list has to survive.
            auto* spawned = owner_->AddChild(new GameObject("Spawned"));
            // Kept in a member so that it outlives the callback; if the pass did reach the new
            // child, its name would appear in the list. Passing false stops the new recorder from
            // spawning yet another object.
            spawnedRecorder = std::make_unique<AwakeRecorder>(spawned, false);
        }
    }
    std::unique_ptr<AwakeRecorder> spawnedRecorder;

private:
    bool spawn_;
};

TEST_F(LevelSerializerTest, LoadMarksTheOldObjectsAndWakesTheSpaceThenItsChildren)
{
    // The list is shared by the whole program, so names from an earlier run would otherwise be
    // counted.
    woken.clear();
    AwakeRecorder spaceRecorder(&space, true);
    auto* old = space.AddChild(new GameObject("Old"));
    AwakeRecorder oldRecorder(old, false);
    auto* tool = space.AddChild(new GameObject("ToolObject"));
    // Three entries of different fates: an ordinary object, one whose name the loader turns down,
    // and a number where an object belongs.
    folder.Write("Resources/Config/Level - Small.json",
                 R"({"~~Space": "Small", "A1": {"~~Name": "A"}, "T1": {"~~Name": "MouseDebug"}, "B10": 7})");
    const std::string output = Capture([&] { serializer.Load("Config", "Small", &space); });
    EXPECT_EQ(output, "Small\nERROR: DID NOT LOAD MouseDebug\nWARNING: Resources/Config/Level - Small.json: cannot use "
                      "the member \"B10\": it is a whole number, not an object; members of the wrong type keep their "
                      "defaults\n");
    EXPECT_TRUE(old->IsMarkedForDestruction());
    // An object of this name survives the change of level, whereas "Old" is marked.
    EXPECT_FALSE(tool->IsMarkedForDestruction());
    EXPECT_EQ(space.GetName(), "Small");
    std::vector<std::string> names;
    for (const GameObject* child : space.GetChildren()) {
        names.push_back(child->GetName());
    }
    // A marked object is not removed during the load, so "Old" still comes first. "Spawned" is
    // last because it is added only when the space is woken, after the file's objects are in
    // place.
    EXPECT_EQ(names, (std::vector<std::string>{"Old", "ToolObject", "A", "Default", "Spawned"}));
    // The space is woken first and already under its new name, so the file is applied before the
    // waking. "Old" is woken although it is marked, and the child spawned during the pass is not.
    EXPECT_EQ(woken, (std::vector<std::string>{"Small", "Old"}));
}

TEST_F(LevelSerializerTest, MissingAndEmptyLevels)
{
    auto* old = space.AddChild(new GameObject("Old"));
    // An empty level name means no file at all: the load is silent, yet the old objects are still
    // marked.
    EXPECT_EQ(Capture([&] { serializer.Load("Config", "", &space); }), "");
    EXPECT_TRUE(old->IsMarkedForDestruction());
    EXPECT_EQ(Capture([&] { serializer.Load("Config", "Nowhere", &space); }),
              "ERROR: File Resources/Config/Level - Nowhere.json failed to open: No such file or directory\n");
    // A missing level adds no object, and the marked one is still in the list at this point.
    EXPECT_EQ(space.GetChildren().size(), 1u);
}

// A member the level reader cannot use for its type is passed over as before, and the file gets one warning
// naming the first such member; members it does not know at all stay silent.
TEST_F(LevelSerializerTest, MembersOfTheWrongTypeGiveOneWarningNamingTheFirst)
{
    struct Case {
        const char* what;
        std::string objects; // after "~~Space"
        std::string member; // "<path>": it is <found>, not <expected>; empty when nothing is wrong
    };
    const std::string fraction = "a number with a fraction or an exponent, within range";
    // A float must be written with a fraction or an exponent, so 3 is passed over while 2.0 is
    // accepted. 3.5e38 has the right form but lies beyond the largest float, about 3.4e38. For a
    // vector, the warning names the vector and not the axis at fault. The last case expects no
    // output, since unknown names are not treated as wrong types.
    const Case cases[] = {
        {"an object entry that is a string", R"("A1": "crate")", R"("A1": it is a string, not an object)"},
        {"a name that is a number", R"("A1": {"~~Name": 5})", R"("A1/~~Name": it is a whole number, not a string)"},
        {"a component block that is an array", R"("A1": {"~~Name": "A", "Transform": []})",
         R"("A1/Transform": it is an array, not an object)"},
        {"a float written without a fraction", R"("A1": {"~~Name": "A", "Transform": {"rotation_": 3}})",
         R"("A1/Transform/rotation_": it is a whole number, not )" + fraction},
        {"a float beyond the float range", R"("A1": {"~~Name": "A", "Transform": {"rotation_": 3.5e38}})",
         R"("A1/Transform/rotation_": it is a number, not )" + fraction},
        {"a vector coordinate that is a string", R"("A1": {"~~Name": "A", "Transform": {"scale_": {"x": "1"}}})",
         R"("A1/Transform/scale_": it is an object, not an object of numbers within range)"},
        {"a vector axis beyond the float range", R"("A1": {"~~Name": "A", "Transform": {"scale_": {"x": 3.5e38}}})",
         R"("A1/Transform/scale_": it is an object, not an object of numbers within range)"},
        {"a bool that is a number", R"("A1": {"~~Name": "A", "RigidBody": {"static_": 1}})",
         R"("A1/RigidBody/static_": it is a whole number, not true or false)"},
        {"a string that is an object", R"("A1": {"~~Name": "A", "SpriteText": {"fontFace_": {}}})",
         R"("A1/SpriteText/fontFace_": it is an object, not a string)"},
        {"scripts that are an array", R"("A1": {"~~Name": "A", "~~Lua Components": []})",
         R"("A1/~~Lua Components": it is an array, not an object)"},
        {"only the first of two is named", R"("A1": {"~~Name": 1}, "B10": {"~~Name": 2})",
         R"("A1/~~Name": it is a whole number, not a string)"},
        {"unknown keys and members are no wrong types",
         R"("A1": {"~~Name": "A", "Nonsense": 5, "Transform": {"unknown_": "x", "rotation_": 2.0}})", ""},
    };
    for (const Case& c : cases) {
        // Each case reads into a new space, so the name checked afterwards was set by this text.
        GameObject target("Target");
        const std::string output =
            Capture([&] { serializer.ReadLevel(R"({"~~Space": "L", )" + c.objects + "}", target, "L.json"); });
        const std::string expected = c.member.empty() ? ""
                                                      : "WARNING: L.json: cannot use the member " + c.member +
                                                            "; members of the wrong type keep their defaults\n";
        EXPECT_EQ(output, expected) << c.what;
        // A member that cannot be used does not stop the level from being read: the space takes
        // its new name in every case.
        EXPECT_EQ(target.GetName(), "L") << c.what;
    }
    GameObject target("Target");
    EXPECT_EQ(Capture([&] { serializer.ReadLevel(R"({"~~Space": 12})", target, "L.json"); }),
              "WARNING: L.json: cannot use the member \"~~Space\": it is a whole number, not a string; members of "
              "the wrong type keep their defaults\n");
    // When the space's name is itself of the wrong type, the old name stays.
    EXPECT_EQ(target.GetName(), "Target");
}

TEST_F(LevelSerializerTest, MalformedLevelsAreReportedAndPlayGoesOn)
{
    // Each damaged file: the line it reports (none when what it holds can be used), the space's name after it
    // and the objects made, in order. A file that does not parse changes nothing.
    struct Case {
        const char* file;
        std::string output;
        const char* spaceName;
        std::vector<std::string> objects;
    };
    const std::string parse = "ERROR: Level ";
    // The first group of outcomes is a parse error, which leaves the name "Target" and no objects.
    // The others parse, and whatever can be used is applied. A JSON text with an array at the top
    // is correct JSON, but is refused like a parse error because a level must be an object.
    const Case cases[] = {
        {"binary-junk.json", parse + "binary-junk.json failed to parse: Invalid value. at byte 0\n", "Target", {}},
        {"duplicate-keys.json", "", "Dup", {"A"}},
        {"empty.json", parse + "empty.json failed to parse: The document is empty. at byte 0\n", "Target", {}},
        {"huge-but-valid.json",
         "WARNING: huge-but-valid.json: cannot use the member \"A1/Transform/rotation_\": it is a number, not a number "
         "with a fraction or an exponent, within range; members of the wrong type keep their defaults\n",
         "Huge",
         {"A"}},
        {"huge-numbers.json",
         parse + "huge-numbers.json failed to parse: Number too big to be stored in double. at byte 69\n",
         "Target",
         {}},
        {"nul-bytes.json", parse + "nul-bytes.json failed to parse: The document is empty. at byte 0\n", "Target", {}},
        {"nul-then-junk.json",
         parse + "nul-then-junk.json failed to parse: a NUL byte at byte 42 ends the JSON text before the end of the "
                 "file\n",
         "Target",
         {}},
        {"root-array.json", parse + "root-array.json failed to parse: it does not hold a JSON object\n", "Target", {}},
        {"truncated.json",
         parse + "truncated.json failed to parse: Missing a closing quotation mark in string. at byte 60\n",
         "Target",
         {}},
        {"wrong-types.json",
         "WARNING: wrong-types.json: cannot use the member \"~~Space\": it is a whole number, not a string; members of "
         "the wrong type keep their defaults\n",
         "Target",
         {"Default", "Default", "Default", "Default"}},
    };
    const std::filesystem::path malformed = std::filesystem::path(KESTRIN_TEST_DATA_DIR) / "Levels" / "Malformed";
    // Counts the entries of the folder, so a damaged file added without a case here makes the test
    // fail instead of going unnoticed.
    EXPECT_EQ(static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(malformed), {})),
              std::size(cases))
        << "every damaged file has its case";
    // Keeps the spaces beyond the loop, by file name, because the checks after it look at single
    // members of what was read.
    std::map<std::string, std::unique_ptr<GameObject>> read;
    for (const Case& c : cases) {
        const Platform::WholeFile file = Platform::ReadWholeFile(malformed / c.file);
        ASSERT_TRUE(file) << c.file << ": " << file.error;
        const std::string& text = file.text;
        auto target = std::make_unique<GameObject>("Target");
        // The text is passed on as a string with its length, so NUL bytes in the file reach the
        // reader and do not end the text early.
        EXPECT_EQ(Capture([&] { serializer.ReadLevel(text, *target, c.file); }), c.output) << c.file;
        EXPECT_EQ(target->GetName(), c.spaceName) << c.file;
        std::vector<std::string> names;
        for (const GameObject* child : target->GetChildren()) {
            names.push_back(child->GetName());
            // Even objects made from damaged entries have a Transform, so other code can rely on
            // finding one.
            EXPECT_NE(child->GetComponent<Transform>(), nullptr) << c.file;
        }
        EXPECT_EQ(names, c.objects) << c.file;
        read[c.file] = std::move(target);
    }
    // What could be read is there: the later of two blocks of one component, a float or a vector coordinate
    // beyond the float range passed over, vector coordinates of any size within it.
    const Transform& duplicate = *read["duplicate-keys.json"]->GetChildren()[0]->GetComponent<Transform>();
    EXPECT_EQ(duplicate.rotation_, 1.0f);
    const Transform& huge = *read["huge-but-valid.json"]->GetChildren()[0]->GetComponent<Transform>();
    // The value was a number too large for a float, so the member keeps its default of 0 and does
    // not become infinite.
    EXPECT_EQ(huge.rotation_, 0.0f);
    // The first coordinate is about 1.2e29, far below the float limit of about 3.4e38, so it is
    // accepted with the precision a float has.
    EXPECT_EQ(huge.scale_, glm::vec2(static_cast<float>(123456789012345678901234567890.0), -1e20f));
    EXPECT_EQ(huge.translation_.x, 0.0f);
    const GameObject& wrong = *read["wrong-types.json"]->GetChildren()[0];
    // The component block itself was usable, so the component is there even though a member in it
    // was not.
    ASSERT_NE(wrong.GetComponent<RigidBody>(), nullptr);
    EXPECT_FALSE(wrong.GetComponent<RigidBody>()->static_) << "an integer is no bool";
    // Nesting far deeper than any stack allows is refused by the parser, not by a crash.
    const std::string deep =
        "{\"~~Space\": \"Deep\", \"A\": " + std::string(200000, '[') + std::string(200000, ']') + "}";
    GameObject target("Target");
    // Success is expected here: the brackets are balanced, so the text is correct JSON, and an
    // array in place of an object does not make the level fail.
    Capture([&] { EXPECT_TRUE(serializer.ReadLevel(deep, target, "deep")); });
    const std::string truncated = R"({"~~Space": "Cut", "A1": {"~~Name": "A", "Transform": {"rotation_": 1.)";
    const std::string output = Capture([&] { EXPECT_FALSE(serializer.ReadLevel(truncated, target, "cut")); });
    // Only the beginning of the message is compared, which leaves the parser's wording and
    // position open.
    EXPECT_EQ(output.rfind("ERROR: Level cut failed to parse: ", 0), 0u) << output;
}

TEST_F(LevelSerializerTest, NamesThatWouldBecomePathsAreChecked)
{
    // The file's own name is acceptable, but the space name inside it would later become part of a
    // file name when the level is saved. It is refused and the space keeps its name.
    folder.Write("Resources/Config/Level - Escape.json", R"({"~~Space": "../../outside", "A1": {"~~Name": "A"}})");
    const std::string output = Capture([&] { serializer.Load("Config", "Escape", &space); });
    EXPECT_NE(output.find("ERROR: Refused the space name \"../../outside\""), std::string::npos) << output;
    EXPECT_EQ(space.GetName(), "Space");
    // A step up to the parent folder, an absolute path, a backslash and a line break are each
    // refused before they can become part of a path.
    for (const char* level : {"../Escape", "/etc/passwd", "a\\b", "bad\nname"}) {
        const std::string refused = Capture([&] { serializer.Load("Config", level, &space); });
        EXPECT_NE(refused.find("ERROR: Refused the file name"), std::string::npos) << level;
    }
    // A name set directly in the program did not pass the check made on loading, so Save has to
    // check it again.
    space.SetName("../up");
    Capture([&] { EXPECT_FALSE(serializer.Save("Config")); });
}

TEST_F(LevelSerializerTest, AFailedSaveKeepsThePreviousFile)
{
    folder.Write("Resources/Config/Level - Space.json", "previous");
    // A directory occupies the path of the temporary file, so the save cannot write there. This
    // forces a failure without touching the real file.
    std::filesystem::create_directory("Resources/Config/Level - Space.json.tmp");
    const std::string output = Capture([&] { EXPECT_FALSE(serializer.Save("Config")); });
    EXPECT_NE(output.find("ERROR: File Resources/Config/Level - Space.json was not saved"), std::string::npos);
    // The old content survives because the new text goes to the temporary file first and not
    // straight over the level.
    EXPECT_EQ(folder.Read("Resources/Config/Level - Space.json"), "previous");
}

} // namespace
} // namespace KestrinEngine
