// Component script resources: the PROPERTY scan, compiling through ScriptLoader, and fresh instances.
#include "Scripting/LuaScript.h"

#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "Scripting/LuaEngine.h"
#include "support/ScriptSandbox.h"

#include <gtest/gtest.h>

#include <sstream>

using namespace KestrinEngine;

TEST(LuaScriptScan, PropertyDeclarations)
{
    struct Case {
        const char* text;
        std::vector<LuaProperty> found;
    };
    const Case cases[] = {
        {"--[[ PROPERTY(float) ]]--\nspeed = 1.5\n", {{"speed", "float"}}},
        {"--[[ PROPERTY(int) ]]-- count = 3", {{"count", "int"}}}, // 13 characters: a marker
        {"--[[ PROPERTY(ab) ]]-- short = 1", {}}, // 12 characters: not one
        {"--[[ PROPERTY(float)-- ]]-- a = 1", {{"a", "float"}}}, // text after the last ')' dropped
        {"--[[ PROPERTYXfloat) ]]-- b = 1", {{"b", "float"}}}, // the ninth character is not examined
        {"--[[ PROPERTY(texture ]]-- c = 'x'", {{"c", "texture"}}}, // no ')': to the end of the word
        {"-- property(float) ]]-- d = 1", {}}, // case-sensitive
        {"local s = \" PROPERTY(string) x name\"", {{"name\"", "string"}}}, // inside a string counts too
        {"PROPERTY(bool) PROPERTY(float) first second", {{"first", "bool"}}},
        {"--[[ PROPERTY(bool) ]]-- canFly = true\n--[[ PROPERTY(string) ]]-- label = 'x'\n",
         {{"canFly", "bool"}, {"label", "string"}}},
        {"x = 1 PROPERTY(float) last", {{"last", "float"}}}, // the last word that could be read
        {"x = 1 PROPERTY(float) ]]-- lastName\n\n", {{"lastName", "float"}}},
        {"x = 1 PROPERTY(float)\n", {{"", "float"}}}, // marker as the last word
    };
    for (const Case& c : cases) {
        std::istringstream text(c.text);
        EXPECT_EQ(LuaScript::ScanProperties(text), c.found) << c.text;
    }
}

namespace {

class LuaScriptTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetMessageSink([this](const std::string& text, int level) { messages.emplace_back(text, level); });
        lua.BindBasicTypes();
        lua.LoadCoreScripts();
        gResourceManager = &resources;
    }
    void TearDown() override
    {
        resources.UnloadAll();
        gResourceManager = nullptr;
        SetMessageSink({});
    }

    LuaScript* Load(const std::string& name)
    {
        auto* script = resources.GetResource<LuaScript>(0, "Components/" + name + ".lua");
        resources.LoadQueued();
        return script;
    }

    KestrinTest::ScriptSandbox sandbox;
    LuaEngine lua{nullptr};
    ResourceManager resources{2};
    std::vector<std::pair<std::string, int>> messages;
};

} // namespace

TEST_F(LuaScriptTest, LoadsDeclaredPropertiesAndHandsOutFreshInstances)
{
    sandbox.WriteComponentScript("Door",
                                 "--[[ PROPERTY(float) ]]--\nspeed = 1.5\n--[[ PROPERTY(string) ]]--\nlabel = 'door'\n"
                                 "opened = false\n");
    LuaScript* door = Load("Door");
    ASSERT_TRUE(door->IsLoaded());
    EXPECT_EQ(door->GetScriptName(), "Door");
    EXPECT_EQ(door->GetProperties(), (std::vector<LuaProperty>{{"speed", "float"}, {"label", "string"}}));
    Lua::LuaRef first = door->AddUser(nullptr);
    Lua::LuaRef second = door->GetCopy();
    ASSERT_TRUE(first.IsTable());
    ASSERT_TRUE(second.IsTable());
    EXPECT_FALSE(first == second);
    EXPECT_EQ(first.Get("speed").Cast<double>(), 1.5);
    EXPECT_EQ(door->GetUsers().size(), 1u);
    EXPECT_TRUE(messages.empty());
}

// Each kind of failure is an error that says what went wrong: a script that does not compile, one that raises
// an error while its chunk runs (which compiles, so it is not reported as a compile failure), a missing file.
TEST_F(LuaScriptTest, FailuresAreReported)
{
    sandbox.WriteComponentScript("Broken", "this is not lua");
    sandbox.WriteComponentScript("Number", "return 5");
    sandbox.WriteComponentScript("Throws", "error('no good', 0)");
    struct Case {
        const char* name;
        const char* start;
        const char* problem;
    };
    const Case cases[] = {
        {"Broken", "Components/Broken.lua failed to compile: ", "failed to compile"},
        {"Throws", "Components/Throws.lua raised an error while loading: no good", "raised an error while loading"},
        {"Missing", "Components/Missing.lua was not found: ", "was not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        LuaScript* script = Load(c.name);
        EXPECT_FALSE(script->IsLoaded());
        EXPECT_EQ(script->GetLoadProblem(), c.problem);
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].second, Error);
        EXPECT_EQ(messages[0].first.rfind(c.start, 0), 0u) << messages[0].first;
        EXPECT_TRUE(script->GetCopy().IsNil());
        if (std::string(c.name) == "Broken") {
            EXPECT_NE(messages[0].first.find("Broken.lua:1:"), std::string::npos); // Lua's own text, with the line
        }
    }
    // The bundled loader returns the script's environment, whatever the script returns; a loader that
    // returns something other than a table means the script did not compile.
    messages.clear();
    lua.RunString("ScriptLoader = function(path) return 5 end");
    *scriptLoaderRef = Lua::LuaRef::Global(lua.GetState(), "ScriptLoader");
    LuaScript* number = Load("Number");
    const std::vector<std::pair<std::string, int>> expected = {
        {"Components/Number.lua failed to compile: its loader made no instance table", Error}};
    EXPECT_EQ(messages, expected);
    EXPECT_FALSE(number->IsLoaded());
    EXPECT_TRUE(number->GetProperties().empty());
}

TEST_F(LuaScriptTest, NamesOutsideTheScriptFolderAreRefused)
{
    LuaScript* escape = resources.GetResource<LuaScript>(0, "Components/../../../etc/passwd");
    resources.LoadQueued();
    const std::vector<std::pair<std::string, int>> expected = {
        {"Components/../../../etc/passwd was not found: the name is not that of a file below Resources/Scripts/",
         Error}};
    EXPECT_EQ(messages, expected);
    EXPECT_FALSE(escape->IsLoaded());
}
