// The component generators over fixture templates: files with the name in place of REPLACE, list entries added
// once, names that are not identifiers refused before anything is written.
#include "Core/ComponentGenerator.h"
#include "Core/Messages.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::TemporaryFolder;

namespace {

// A small project tree in a temporary folder, with the templates and lists at the paths where the
// generator looks for them below its root.
class ComponentGeneratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path data = std::filesystem::path(KESTRIN_TEST_DATA_DIR) / "Generators";
        root_.Write("Resources/ComponentSetter/ExampleComp.cpp", root_.Read(data / "ExampleComp.cpp"));
        root_.Write("Resources/ComponentSetter/ExampleComp.h", root_.Read(data / "ExampleComp.h"));
        root_.Write("Resources/Scripts/Components/CleanScript.lua", root_.Read(data / "CleanScript.lua"));
        // This list has no line break at its end, while the include file below has one, so adding
        // an entry is tried on both.
        root_.Write("Resources/Lists/ComponentList.txt", "Component(Transform)\nComponent(Sprite)");
        root_.Write("src/Components/ComponentIncludes.h", "#include \"Core/Transform.h\"\n");
        SetMessageSink([this](const std::string& text, int level) { messages_.emplace_back(text, level); });
    }
    void TearDown() override { SetMessageSink({}); }

    TemporaryFolder root_;
    ComponentGenerator generator_{root_.Path()};
    std::vector<std::pair<std::string, int>> messages_;
};

} // namespace

TEST_F(ComponentGeneratorTest, NativeComponentFilesAndListEntries)
{
    ASSERT_TRUE(generator_.GenerateComponentFiles("Foo"));
    const std::string source = root_.Read("src/Components/Foo.cpp");
    // The name stands in for every marker: in the comment, the include path and both parts of the
    // constructor.
    EXPECT_EQ(source, "// Foo: a component made by the generator.\n#include \"Components/Foo.h\"\n\n"
                      "namespace KestrinEngine {\n\nFoo::Foo() = default;\n\n} // namespace KestrinEngine\n");
    EXPECT_EQ(root_.Read("src/Components/Foo.h").find("REPLACE"), std::string::npos);
    EXPECT_NE(root_.Read("src/Components/Foo.h").find("class Foo {"), std::string::npos);
    // The last entry had no line break, so one is added before the new entry; without it the two
    // would run together on one line.
    EXPECT_EQ(root_.Read("Resources/Lists/ComponentList.txt"), "Component(Transform)\nComponent(Sprite)\nComponent(Foo)\n");
    EXPECT_EQ(root_.Read("src/Components/ComponentIncludes.h"),
              "#include \"Core/Transform.h\"\n#include \"Components/Foo.h\"\n");

    // Again: the files are rewritten, the entries are not doubled.
    root_.Write("src/Components/Foo.cpp", "edited by hand");
    ASSERT_TRUE(generator_.GenerateComponentFiles("Foo"));
    // The hand edit is gone: generating a component again overwrites its files without asking.
    EXPECT_EQ(root_.Read("src/Components/Foo.cpp"), source);
    EXPECT_EQ(root_.Read("Resources/Lists/ComponentList.txt"), "Component(Transform)\nComponent(Sprite)\nComponent(Foo)\n");
    EXPECT_EQ(root_.Read("src/Components/ComponentIncludes.h"),
              "#include \"Core/Transform.h\"\n#include \"Components/Foo.h\"\n");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ComponentGeneratorTest, LuaScriptFromTheCleanTemplate)
{
    ASSERT_TRUE(generator_.GenerateLuaComponentScript("Door", false));
    // The table, the function and the return value must all carry the new name, or the script
    // would return a table it did not define.
    EXPECT_EQ(root_.Read("Resources/Scripts/Components/Door.lua"),
              "Door = {}\n\nfunction Door:Initialize()\nend\n\nreturn Door\n");
}

TEST_F(ComponentGeneratorTest, NamesThatAreNotIdentifiersAreRefused)
{
    // One character over the limit; the name of 64 further down is the longest accepted.
    const std::string tooLong(65, 'x');
    for (const std::string name : {"../../../etc/evil", "Foo Bar", "", "Foo/Bar", "1st", "Foo$", tooLong.c_str()}) {
        EXPECT_FALSE(ComponentGenerator::IsValidName(name)) << name;
        EXPECT_FALSE(generator_.GenerateComponentFiles(name)) << name;
        EXPECT_FALSE(generator_.GenerateLuaComponentScript(name, false)) << name;
    }
    // Seven names refused by two generator calls each make 14 messages, so IsValidName itself
    // reports nothing.
    EXPECT_EQ(messages_.size(), 14u);
    const std::string longest(64, 'y');
    // These names are only checked and not generated, which keeps the file count below unchanged.
    for (const std::string name : {"Door", "_x", "A1_b2", longest.c_str()}) {
        EXPECT_TRUE(ComponentGenerator::IsValidName(name)) << name;
    }
    // The list still ends without a line break, so a refused name does not even tidy it.
    EXPECT_EQ(root_.Read("Resources/Lists/ComponentList.txt"), "Component(Transform)\nComponent(Sprite)");
    std::size_t files = 0;
    // The iterator returns folders as well as files, so a folder made for a refused name would be
    // counted too.
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(root_.Path()))
        ++files;
    EXPECT_EQ(files, 12u); // the five fixtures and their seven folders, nothing more
}

TEST_F(ComponentGeneratorTest, MissingTemplateWritesNothing)
{
    // Only the header's template is removed; the one for the source file is still there and could
    // be used.
    std::filesystem::remove(root_ / "Resources/ComponentSetter/ExampleComp.h");
    EXPECT_FALSE(generator_.GenerateComponentFiles("Foo"));
    // No source file without its header: both templates must be read before the first file is
    // written. The list stays as it was too, since an entry for Foo would name a component that
    // does not exist.
    EXPECT_FALSE(std::filesystem::exists(root_ / "src/Components/Foo.cpp"));
    EXPECT_EQ(root_.Read("Resources/Lists/ComponentList.txt"), "Component(Transform)\nComponent(Sprite)");
}
