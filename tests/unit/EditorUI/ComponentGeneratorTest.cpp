// The component generators over fixture templates: files with the name in place of REPLACE, list entries added
// once, names that are not identifiers refused before anything is written, files that are there replaced only
// after a Yes; and over a copy of the bundled project, whose shipped templates make a component that builds
// with the engine.
#include "EditorUI/ComponentGenerator.h"
#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "Scripting/LuaScript.h"

#include "support/CompileCommands.h"
#include "support/ScopedEnvironment.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <lua.hpp>

#include <cstdlib>
#include <future>
#include <map>
#include <sstream>

using namespace KestrinEngine;
using KestrinTest::CompileCommands;
using KestrinTest::TemporaryFolder;

namespace {

class ComponentGeneratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path data = std::filesystem::path(KESTRIN_TEST_DATA_DIR) / "Generators";
        root_.Write("Resources/ComponentSetter/ExampleComp.cpp", root_.Read(data / "ExampleComp.cpp"));
        root_.Write("Resources/ComponentSetter/ExampleComp.h", root_.Read(data / "ExampleComp.h"));
        root_.Write("Resources/Scripts/Components/CleanScript.lua", root_.Read(data / "CleanScript.lua"));
        root_.Write("Resources/Lists/ComponentList.txt", "Component(Transform)\nComponent(Sprite)");
        root_.Write("src/Game/ComponentIncludes.h", "#include \"Core/Transform.h\"\n");
        std::filesystem::create_directories(root_ / "src/Components");
        SetMessageSink([this](const std::string& text, int level) { messages_.emplace_back(text, level); });
    }
    void TearDown() override { SetMessageSink({}); }

    TemporaryFolder root_;
    // The replace question, answered with `replace_`; each question's files are kept in `asked_`.
    bool replace_ = false;
    std::vector<std::vector<std::string>> asked_;
    ComponentGenerator generator_{root_.Path(), [this](const std::vector<std::string>& files) {
                                      asked_.push_back(files);
                                      return replace_;
                                  }};
    std::vector<std::pair<std::string, int>> messages_;
};

constexpr GeneratorResult Created = GeneratorResult::Created;

} // namespace

TEST_F(ComponentGeneratorTest, NativeComponentFilesAndListEntries)
{
    ASSERT_EQ(generator_.GenerateComponentFiles("Foo"), Created);
    const std::string source = root_.Read("src/Components/Foo.cpp");
    EXPECT_EQ(source, "// Foo: a component made by the generator.\n#include \"Components/Foo.h\"\n\n"
                      "namespace KestrinEngine {\n\nFoo::Foo() = default;\n\n} // namespace KestrinEngine\n");
    EXPECT_EQ(root_.Read("src/Components/Foo.h").find("REPLACE"), std::string::npos);
    EXPECT_NE(root_.Read("src/Components/Foo.h").find("class Foo {"), std::string::npos);
    EXPECT_EQ(root_.Read("Resources/Lists/ComponentList.txt"),
              "Component(Transform)\nComponent(Sprite)\nComponent(Foo)\n");
    EXPECT_EQ(root_.Read("src/Game/ComponentIncludes.h"),
              "#include \"Core/Transform.h\"\n#include \"Components/Foo.h\"\n");

    // Again, answered Yes: the files are rewritten, the entries are not doubled.
    root_.Write("src/Components/Foo.cpp", "edited by hand");
    replace_ = true;
    ASSERT_EQ(generator_.GenerateComponentFiles("Foo"), Created);
    EXPECT_EQ(root_.Read("src/Components/Foo.cpp"), source);
    EXPECT_EQ(root_.Read("Resources/Lists/ComponentList.txt"),
              "Component(Transform)\nComponent(Sprite)\nComponent(Foo)\n");
    EXPECT_EQ(root_.Read("src/Game/ComponentIncludes.h"),
              "#include \"Core/Transform.h\"\n#include \"Components/Foo.h\"\n");
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ComponentGeneratorTest, LuaScriptFromTheCleanTemplate)
{
    ASSERT_EQ(generator_.GenerateLuaComponentScript("Door", false), Created);
    EXPECT_EQ(root_.Read("Resources/Scripts/Components/Door.lua"),
              "Door = {}\n\nfunction Door:Initialize()\nend\n\nreturn Door\n");
}

TEST_F(ComponentGeneratorTest, NamesThatAreNotIdentifiersAreRefused)
{
    const std::string tooLong(65, 'x');
    for (const std::string name : {"../../../etc/evil", "Foo Bar", "", "Foo/Bar", "1st", "Foo$", tooLong.c_str()}) {
        EXPECT_FALSE(ComponentGenerator::IsValidName(name)) << name;
        EXPECT_EQ(generator_.GenerateComponentFiles(name), GeneratorResult::Failed) << name;
        EXPECT_EQ(generator_.GenerateLuaComponentScript(name, false), GeneratorResult::Failed) << name;
    }
    EXPECT_EQ(messages_.size(), 14u);
    const std::string longest(64, 'y');
    for (const std::string name : {"Door", "_x", "A1_b2", longest.c_str()}) {
        EXPECT_TRUE(ComponentGenerator::IsValidName(name)) << name;
    }
    EXPECT_EQ(root_.Read("Resources/Lists/ComponentList.txt"), "Component(Transform)\nComponent(Sprite)");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::recursive_directory_iterator(root_.Path()))
        ++files;
    EXPECT_EQ(files, 13u); // the five fixtures and their eight folders, nothing more
}

TEST_F(ComponentGeneratorTest, MissingTemplateWritesNothing)
{
    std::filesystem::remove(root_ / "Resources/ComponentSetter/ExampleComp.h");
    EXPECT_EQ(generator_.GenerateComponentFiles("Foo"), GeneratorResult::Failed);
    EXPECT_FALSE(std::filesystem::exists(root_ / "src/Components/Foo.cpp"));
    EXPECT_EQ(root_.Read("Resources/Lists/ComponentList.txt"), "Component(Transform)\nComponent(Sprite)");
}

// A file that is there is replaced only after the question names it and is answered Yes; without a Yes
// nothing at all is written, list entries included. The Lua template's own name is refused unasked.
TEST_F(ComponentGeneratorTest, FilesThatAreThereAreReplacedOnlyAfterAYes)
{
    const std::string lists = "Component(Transform)\nComponent(Sprite)";
    const struct Case {
        const char* what;
        bool native;
        const char* name;
        std::vector<const char*> present; // written before, with the text "old <file>"
        bool answer;
        GeneratorResult result;
        std::vector<std::string> asked; // the files the question names; none: not asked
    } cases[] = {
        {"a new script", false, "Door", {}, false, Created, {}},
        {"a script kept", false, "PlayerController", {"Resources/Scripts/Components/PlayerController.lua"}, false,
         GeneratorResult::Kept, {"Resources/Scripts/Components/PlayerController.lua"}},
        {"a script replaced", false, "PlayerController", {"Resources/Scripts/Components/PlayerController.lua"}, true,
         Created, {"Resources/Scripts/Components/PlayerController.lua"}},
        {"the cheat template kept", false, "CheatTemplate", {"Resources/Scripts/Components/CheatTemplate.lua"},
         false, GeneratorResult::Kept, {"Resources/Scripts/Components/CheatTemplate.lua"}},
        {"the script template", false, "CleanScript", {}, true, GeneratorResult::Failed, {}},
        {"engine files kept", true, "RigidBody", {"src/Components/RigidBody.cpp", "src/Components/RigidBody.h"},
         false, GeneratorResult::Kept, {"src/Components/RigidBody.cpp", "src/Components/RigidBody.h"}},
        {"a header alone kept", true, "Probe", {"src/Components/Probe.h"}, false, GeneratorResult::Kept,
         {"src/Components/Probe.h"}},
        {"engine files replaced", true, "RigidBody", {"src/Components/RigidBody.cpp", "src/Components/RigidBody.h"},
         true, Created, {"src/Components/RigidBody.cpp", "src/Components/RigidBody.h"}},
        {"new engine files", true, "Probe", {}, false, Created, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TemporaryFolder root;
        for (const char* file : {"Resources/ComponentSetter/ExampleComp.cpp", "Resources/ComponentSetter/ExampleComp.h",
                                 "Resources/Scripts/Components/CleanScript.lua"})
            root.Write(file, root_.Read(file));
        root.Write("Resources/Lists/ComponentList.txt", lists);
        root.Write("src/Game/ComponentIncludes.h", lists);
        std::filesystem::create_directories(root / "src/Components");
        for (const char* file : c.present)
            root.Write(file, std::string("old ") + file);
        std::vector<std::vector<std::string>> asked;
        ComponentGenerator generator(root.Path(), [&](const std::vector<std::string>& files) {
            asked.push_back(files);
            return c.answer;
        });
        const GeneratorResult result =
            c.native ? generator.GenerateComponentFiles(c.name) : generator.GenerateLuaComponentScript(c.name, false);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(asked, c.asked.empty() ? std::vector<std::vector<std::string>>{}
                                         : std::vector<std::vector<std::string>>{c.asked});
        for (const char* file : c.present)
            EXPECT_EQ(root.Read(file) == std::string("old ") + file, result != Created) << file;
        EXPECT_EQ(root.Read("Resources/Scripts/Components/CleanScript.lua"),
                  root_.Read("Resources/Scripts/Components/CleanScript.lua"));
        if (c.native) {
            const bool listed = root.Read("Resources/Lists/ComponentList.txt") != lists;
            EXPECT_EQ(listed, result == Created);
            EXPECT_EQ(root.Read("src/Game/ComponentIncludes.h") != lists, result == Created);
        }
    }
}

// The editor's generators ask with a message box: a run without a screen takes its default, No, and keeps the
// file; KESTRIN_MESSAGE_BOX_ANSWER=yes replaces it. The question names the file.
TEST_F(ComponentGeneratorTest, TheMessageBoxQuestionNamesTheFileAndHeadlessKeepsIt)
{
    EXPECT_EQ(ReplaceQuestionText({"a/Door.lua"}), "The file a/Door.lua already exists. Replace it?");
    EXPECT_EQ(ReplaceQuestionText({"x.cpp", "x.h"}), "The files x.cpp and x.h already exist. Replace them?");
    EXPECT_EQ(ReplaceQuestionText({"a", "b", "c"}), "The files a, b and c already exist. Replace them?");

    root_.Write("Resources/Scripts/Components/Door.lua", "kept");
    KestrinTest::ScopedEnvironment environment;
    environment.Set("KESTRIN_HEADLESS", "1");
    environment.Set("KESTRIN_MESSAGE_BOX_ANSWER", std::nullopt);
    ComponentGenerator asking(root_.Path());
    {
        ScopedMessageSink streams;
        EXPECT_EQ(asking.GenerateLuaComponentScript("Door", false), GeneratorResult::Kept);
        EXPECT_NE(streams.Output().find("The file Resources/Scripts/Components/Door.lua already exists. Replace it? "
                                        "[answered No]"),
                  std::string::npos)
            << streams.Output();
    }
    EXPECT_EQ(root_.Read("Resources/Scripts/Components/Door.lua"), "kept");
    environment.Set("KESTRIN_MESSAGE_BOX_ANSWER", "yes");
    {
        ScopedMessageSink streams;
        EXPECT_EQ(asking.GenerateLuaComponentScript("Door", false), Created);
    }
    EXPECT_NE(root_.Read("Resources/Scripts/Components/Door.lua"), "kept");
}

namespace {

// A copy of the bundled project's generator inputs: the templates and scripts below Resources, the component
// list and the engine's include list, at the places the generators use in the source tree.
class BundledGeneratorTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::filesystem::path source = KESTRIN_SOURCE_DIR;
        for (const char* folder : {"Resources/ComponentSetter", "Resources/Lists", "Resources/Scripts"}) {
            std::filesystem::create_directories(root_ / folder);
            std::filesystem::copy(source / folder, root_ / folder, std::filesystem::copy_options::recursive);
        }
        std::filesystem::create_directories(root_ / "src/Game");
        std::filesystem::create_directories(root_ / "src/Components");
        std::filesystem::copy_file(source / "src/Game/ComponentIncludes.h", root_ / "src/Game/ComponentIncludes.h");
        SetMessageSink([this](const std::string& text, int level) { messages_.emplace_back(text, level); });
    }
    void TearDown() override { SetMessageSink({}); }

    TemporaryFolder root_;
    ComponentGenerator generator_{root_.Path()};
    std::vector<std::pair<std::string, int>> messages_;
};

// How the build compiles each unit, by the unit's file in src/ (the layers compile theirs through links in the
// build tree).
std::map<std::string, CompileCommands::Unit> ReadCompileCommands()
{
    std::map<std::string, CompileCommands::Unit> commands;
    for (const CompileCommands::Unit& unit : CompileCommands::Read(KESTRIN_BUILD_DIR))
        commands[unit.source] = unit;
    return commands;
}

// The build's command for `unit`, turned into a syntax check of `file` that finds the headers below
// `overlay` (its src and Resources/Lists) before the source tree's.
std::string SyntaxCheck(const CompileCommands::Unit& unit, const std::filesystem::path& file,
                        const std::filesystem::path& overlay, const std::filesystem::path& log)
{
    return CompileCommands::SyntaxCheck(unit, file,
                                        "-I'" + (overlay / "src").string() + "' -I'" +
                                            (overlay / "Resources/Lists").string() + "'",
                                        log);
}

} // namespace

TEST_F(BundledGeneratorTest, BothGeneratorsWriteFromTheShippedTemplates)
{
    ASSERT_EQ(generator_.GenerateComponentFiles("Probe"), GeneratorResult::Created);
    ASSERT_EQ(generator_.GenerateLuaComponentScript("Door", false), GeneratorResult::Created);
    EXPECT_EQ(messages_, (std::vector<std::pair<std::string, int>>{}));

    const std::pair<const char*, const char*> written[] = {{"src/Components/Probe.cpp", "Probe"},
                                                           {"src/Components/Probe.h", "Probe"},
                                                           {"Resources/Scripts/Components/Door.lua", "Door"}};
    for (const auto& [file, name] : written) {
        const std::string text = root_.Read(file);
        EXPECT_EQ(text.find("REPLACE"), std::string::npos) << file;
        EXPECT_NE(text.find(name), std::string::npos) << file;
    }
    EXPECT_NE(root_.Read("src/Components/Probe.h").find("class Probe : public Component"), std::string::npos);
    const std::string list = root_.Read("Resources/Lists/ComponentList.txt");
    EXPECT_EQ(list.substr(list.rfind("Component(CreditsSpawner)")), "Component(CreditsSpawner)\nComponent(Probe)\n");
    const std::string includes = root_.Read("src/Game/ComponentIncludes.h");
    EXPECT_EQ(includes.substr(includes.rfind("#include \"Components/CreditsSpawner.h\"")),
              "#include \"Components/CreditsSpawner.h\"\n#include \"Components/Probe.h\"\n");

    // The script is a component script: it compiles and declares its properties.
    const std::string script = root_.Read("Resources/Scripts/Components/Door.lua");
    lua_State* L = luaL_newstate();
    EXPECT_EQ(luaL_loadstring(L, script.c_str()), 0) << lua_tostring(L, -1);
    lua_close(L);
    std::istringstream text(script);
    EXPECT_FALSE(LuaScript::ScanProperties(text).empty());
}

// The generated component builds with the engine: the generated unit itself, and every engine unit that walks
// the component list, compiled as the build compiles them but with the generated list and include list. It runs
// the compiler on each of those units (side by side), which takes some tens of seconds: a unit left out is a
// family whose compile with the new component nothing would show.
TEST_F(BundledGeneratorTest, AGeneratedComponentBuildsWithThePerComponentFamilies)
{
    ASSERT_EQ(generator_.GenerateComponentFiles("Probe"), GeneratorResult::Created);
    const std::map<std::string, CompileCommands::Unit> commands = ReadCompileCommands();
    const std::filesystem::path source = KESTRIN_SOURCE_DIR;
    const auto model = commands.find((source / "src/Components/KillBox.cpp").string());
    ASSERT_NE(model, commands.end()) << "no compile_commands.json in " << KESTRIN_BUILD_DIR;

    std::vector<std::pair<std::filesystem::path, const CompileCommands::Unit*>> units{
        {root_ / "src/Components/Probe.cpp", &model->second}};
    for (const auto& [file, command] : commands) {
        if (file.rfind((source / "src").string(), 0) != 0)
            continue;
        const std::string text = root_.Read(file);
        for (const char* marker :
             {"ComponentIncludes.h", "ForEachComponentType", "ComponentTypes", "ComponentBlocks.h"})
            if (text.find(marker) != std::string::npos) {
                units.emplace_back(file, &command);
                break;
            }
    }
    ASSERT_GE(units.size(), 5u);

    std::vector<std::future<int>> checks;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const std::string check =
            SyntaxCheck(*units[i].second, units[i].first, root_.Path(), root_ / ("check" + std::to_string(i) + ".log"));
        checks.push_back(std::async(std::launch::async, [check] { return std::system(check.c_str()); }));
    }
    for (std::size_t i = 0; i < units.size(); ++i)
        EXPECT_EQ(checks[i].get(), 0) << units[i].first << ":\n" << root_.Read("check" + std::to_string(i) + ".log");
    EXPECT_EQ(root_.Read("check0.log"), "") << "the generated unit compiles without a warning";
}
