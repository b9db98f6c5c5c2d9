// The member table of the component list: every listed type with its members in the order in which files
// and rows walk them, found by exact names, the special cases that make a file's value and an edit differ,
// and the layer below the composition root that reads the table without naming the types above it.
#include "Core/MemberTable.h"

#include "Game/ComponentIncludes.h"
#include "support/LayeringCheck.h"
#include "support/RegisteredMembers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace KestrinEngine {
namespace {

std::string ReadText(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ComponentMemberTable, HoldsEveryListedTypeWithItsMembersInWalkOrder)
{
    std::vector<std::string> listed;
    ForEachComponentType([&]<typename C>() { listed.emplace_back(ComponentTypeName<C>::value); });
    std::vector<std::string> installed;
    for (const ComponentMembers& type : ListedComponentMembers()) {
        installed.push_back(type.name);
        std::vector<std::string> names;
        for (const MemberEntry& entry : type.members) {
            EXPECT_EQ(entry.component, type.name);
            names.push_back(entry.name);
        }
        EXPECT_EQ(names, KestrinTest::MembersInKindOrder().at(type.name)) << type.name;
    }
    EXPECT_EQ(installed, listed);
    EXPECT_EQ(&MembersOf<Sprite>("Sprite"), FindComponentMembers("Sprite"))
        << "a listed type's rows are built from the installed entries, special cases and all";
}

TEST(ComponentMemberTable, FindsAMemberByItsExactNames)
{
    struct Case {
        const char* type;
        const char* member;
        bool found;
    };
    const Case cases[] = {
        {"Transform", "rotation_", true},   {"CameraController", "speed_", true},
        {"transform", "rotation_", false},  {"Transform", "Rotation_", false},
        {"Transform", "rotation_ ", false}, {"Transform", "speed_", false},
        {"NoSuchType", "rotation_", false}, {"", "", false},
    };
    for (const Case& c : cases) {
        const MemberEntry* entry = FindMemberEntry(c.type, c.member);
        EXPECT_EQ(entry != nullptr, c.found) << c.type << "." << c.member;
        if (entry) {
            EXPECT_EQ(entry->component, c.type);
            EXPECT_EQ(entry->name, c.member);
        }
    }
}

// Only a Transform's rotation is shown in degrees and only a skeleton's animation index waits for the rest of
// its block; a sheet count read from a file is taken as it stands, an edited one is at least 1; an empty
// texture name in a file changes nothing; the Transform's edits go through its setters.
TEST(ComponentMemberTable, TheSpecialCasesAreTheirEntriesOwn)
{
    std::set<std::string> degrees;
    std::set<std::string> last;
    for (const ComponentMembers& type : ListedComponentMembers())
        for (const MemberEntry& entry : type.members) {
            if (entry.shownInDegrees)
                degrees.insert(type.name + "." + entry.name);
            if (entry.loadedLast)
                last.insert(type.name + "." + entry.name);
        }
    EXPECT_EQ(degrees, std::set<std::string>{"Transform.rotation_"});
    EXPECT_EQ(last, std::set<std::string>{"SpineComponent.indexOfAnimation_"});

    const MemberEntry* framesX = FindMemberEntry("Sprite", "framesX");
    const MemberEntry* textureName = FindMemberEntry("Sprite", "textureFileName_");
    const MemberEntry* translation = FindMemberEntry("Transform", "translation_");
    ASSERT_TRUE(framesX && textureName && translation);
    GameObject object("Holder");
    Sprite* sprite = object.AddComponent<Sprite>();
    const MemberEntry& columns = *framesX;
    ASSERT_EQ(columns.In(object), sprite);
    std::string refusal;
    columns.Load(sprite, KindValue<VariableKind::Int>(0));
    EXPECT_EQ(sprite->GetFramesX(), 0);
    EXPECT_TRUE(columns.Edit(sprite, KindValue<VariableKind::Int>(0), refusal));
    EXPECT_EQ(sprite->GetFramesX(), 1);
    EXPECT_TRUE(columns.Edit(sprite, KindValue<VariableKind::Int>(3), refusal));
    EXPECT_EQ(ValueOfKind<VariableKind::Int>(columns.Read(sprite)), 3);

    const std::string texture = sprite->textureFileName_;
    textureName->Load(sprite, KindValue<VariableKind::String>(""));
    EXPECT_EQ(sprite->textureFileName_, texture);

    Transform* transform = object.GetComponent<Transform>();
    transform->GetMatrix();
    EXPECT_TRUE(translation->Edit(transform, KindValue<VariableKind::Vec3>({1, 2, 3}), refusal));
    EXPECT_EQ(glm::vec3(transform->GetMatrix()[3]), glm::vec3(1, 2, 3)) << "the matrix follows the edit";
    EXPECT_TRUE(refusal.empty());
}

// Serialization reads and writes every listed type through the table and knows none of them: no file of the
// layer names a listed type that lives in a layer its row of the README's Layers table does not list.
TEST(ComponentMemberTable, SerializationNamesNoListedTypeOfALayerItMayNotInclude)
{
    const std::filesystem::path source = std::filesystem::path(KESTRIN_SOURCE_DIR) / "src";
    const auto table =
        KestrinTest::LayeringCheck::ReadTable(ReadText(std::filesystem::path(KESTRIN_SOURCE_DIR) / "README.md"));
    ASSERT_TRUE(table.arrows.count("Serialization")) << "the README's Layers table was not found";
    const std::set<std::string>& allowed = table.arrows.at("Serialization");

    // Each listed type's layer, from the header the composition root includes for it.
    std::vector<std::string> foreign;
    const std::regex include(R"(#include "([A-Za-z]+)/([A-Za-z0-9]+)\.h")");
    const std::string includes = ReadText(source / "Game/ComponentIncludes.h");
    for (auto match = std::sregex_iterator(includes.begin(), includes.end(), include); match != std::sregex_iterator();
         ++match)
        if ((*match)[1] != "Game" && !allowed.count((*match)[1]))
            foreign.push_back((*match)[2]);
    ASSERT_GE(foreign.size(), 20u) << "the listed types of Graphics and Components";

    for (const auto& file : std::filesystem::recursive_directory_iterator(source / "Serialization")) {
        std::istringstream lines(ReadText(file.path()));
        int number = 0;
        for (std::string line; std::getline(lines, line);) {
            ++number;
            const std::string code = line.substr(0, line.find("//"));
            for (const std::string& type : foreign)
                if (std::regex_search(code, std::regex("\\b" + type + "\\b")))
                    ADD_FAILURE() << file.path().lexically_relative(source).string() << ":" << number << ": names "
                                  << type;
        }
    }
}

} // namespace
} // namespace KestrinEngine
