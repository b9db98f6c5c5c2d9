// The Lua state: running text, reporting errors, the vector classes and the start-up scripts.
#include "Scripting/LuaEngine.h"

#include "Core/Messages.h"
#include "Core/ScopedMessageSink.h"
#include "support/ScriptSandbox.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace KestrinEngine;

namespace {

// Drives a real Lua state through the engine and checks what comes out: message texts and levels,
// values of expressions, and the functions left behind by the start-up scripts. The fixture
// records messages in a list shared by the tests, while a helper reads results straight from the
// state, bypassing the engine's own error reporting. Tests that need the vector classes bind them
// before evaluating anything, and core scripts are loaded after that binding.
class LuaEngineTest : public testing::Test {
protected:
    void SetUp() override
    {
        SetMessageSink([this](const std::string& text, int level) { messages.emplace_back(text, level); });
    }
    // The recording sink holds a pointer to this fixture, so it must be replaced before the
    // fixture is destroyed.
    void TearDown() override { SetMessageSink({}); }

    // Evaluates an expression in the state and returns it as a string ("nil" for nil).
    static std::string Evaluate(LuaEngine& lua, const std::string& expression)
    {
        lua_State* L = lua.GetState();
        // A compile failure skips the call, and either failure leaves one error value on the
        // stack, so a single pop serves both. Wrapping the expression in tostring turns nil into
        // text; otherwise lua_tostring would return a null pointer for it.
        if (luaL_loadstring(L, ("return tostring(" + expression + ")").c_str()) != 0 || lua_pcall(L, 0, 1, 0) != 0) {
            std::string error = Lua::ValueText(L, -1);
            lua_pop(L, 1);
            return "error: " + error;
        }
        // The text is copied before the pop because Lua may collect the string once it is off the
        // stack.
        std::string value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }

    std::vector<std::pair<std::string, int>> messages;
};

} // namespace

TEST_F(LuaEngineTest, RunStringRunsTextAndReportsErrors)
{
    LuaEngine lua(nullptr);
    lua.RunString("kept = string.rep('a', 3)");
    EXPECT_TRUE(messages.empty());
    lua.RunString("this is not lua");
    // Stops the test here on a wrong count, since the next lines index the list.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].second, Error);
    EXPECT_NE(messages[0].first.find("[string \"this is not lua\"]:1:"), std::string::npos);
    // The failed chunk left the state usable: a global set earlier keeps its value.
    EXPECT_EQ(Evaluate(lua, "kept"), "aaa");

    // A line that returns values, then a failing line: the failing line's own text is reported.
    messages.clear();
    lua.RunString("return 1, 2, 3");
    // Level 0 keeps Lua from putting a position before the text, which allows an exact comparison.
    lua.RunString("error('second line failed', 0)");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "second line failed");

    // A non-string error value is reported as text, never as a null string.
    messages.clear();
    lua.RunString("error({})");
    lua.RunString("error(nil)");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].first, "(error object is a table value)");
    EXPECT_EQ(messages[1].first, "(error object is a nil value)");
    // The three returned values and the error values must all have been removed, or repeated runs
    // would grow the stack.
    EXPECT_EQ(lua_gettop(lua.GetState()), 0);
}

TEST_F(LuaEngineTest, NullTextIsRefusedOnStandardError)
{
    LuaEngine lua(nullptr);
    ScopedMessageSink streams;
    lua.RunString(nullptr);
    EXPECT_EQ(streams.TakeErrors(), "ERROR: NULL expression passed to lua engine\n");
    EXPECT_TRUE(messages.empty());
}

TEST_F(LuaEngineTest, VectorClasses)
{
    LuaEngine lua(nullptr);
    lua.BindBasicTypes();
    struct Case {
        const char* expression;
        const char* value;
    };
    // Length counts components and is not the magnitude: (3, 4, 0) gives 3, not 5. Components are
    // stored as floats, so 0.1 reads back as 0.10000000149012. R and A name the same values as X
    // and W.
    const Case cases[] = {
        {"KestrinEngine.Vector2(1, 2).Length", "2"},
        {"KestrinEngine.Vector3(3, 4, 0).Length", "3"},
        {"KestrinEngine.Vector4(1, 2, 3, 4).Length", "nil"},
        {"KestrinEngine.Vector4(0.1, 0.2, 0.3, 1).R == KestrinEngine.Vector4(0.1, 0.2, 0.3, 1).X", "true"},
        {"KestrinEngine.Vector2(0.1, 0).X", "0.10000000149012"},
        {"(function() local v = KestrinEngine.Vector4(1, 2, 3, 4); v.A = 9; return v.W end)()", "9"},
        {"(function() local v = KestrinEngine.Vector3(1, 2, 3); v.Y = '7'; return v.Y end)()", "7"},
        {"Kestrin", "nil"},
        {"Archetype", "nil"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(lua, c.expression), c.value) << c.expression;

    // Here the value is only a fragment to find in the error text. Reading an absent member gives
    // nil, as Vector4's Length does above, but assigning to Length raises an error.
    const Case errors[] = {
        {"KestrinEngine.Vector3(1, 'two', 3)", "number expected, got string"},
        {"KestrinEngine.Vector2(1)", "number expected, got no value"},
        {"(function() local v = KestrinEngine.Vector2(1, 2); v.X = {} end)()", "number expected, got table"},
        {"(function() local v = KestrinEngine.Vector2(1, 2); v.Length = 1 end)()", "no member named 'Length'"},
    };
    for (const Case& c : errors) {
        const std::string result = Evaluate(lua, c.expression);
        EXPECT_NE(result.find(c.value), std::string::npos) << c.expression << " gave " << result;
    }
}

TEST_F(LuaEngineTest, StartupScriptsDefineTheLoader)
{
    KestrinTest::ScriptSandbox sandbox;
    sandbox.WriteComponentScript("Counter", "count = 1\nfunction Bump() count = count + 1 return count end\n");
    LuaEngine lua(nullptr);
    lua.BindBasicTypes();
    lua.LoadCoreScripts();
    EXPECT_TRUE(messages.empty());
    // The global points at the engine's own reference, so it is usable only while this engine
    // lives.
    EXPECT_EQ(scriptLoaderRef, &lua.GetScriptLoader());
    ASSERT_TRUE(lua.GetScriptLoader().IsFunction());
    EXPECT_TRUE(lua.GetDataCopy().IsFunction());
    EXPECT_EQ(Evaluate(lua, "type(TeleportPlayer)"), "function");

    // Each call gives a fresh instance whose functions reach their own fields without self.
    const std::string path = "Resources/Scripts/Components/Counter.lua";
    Lua::LuaRef first = lua.GetScriptLoader().Call(path);
    Lua::LuaRef second = lua.GetScriptLoader().Call(path);
    ASSERT_TRUE(first.IsTable());
    EXPECT_FALSE(first == second);
    EXPECT_EQ(first.Get("Bump").Call().Cast<int>(), 2);
    EXPECT_EQ(first.Get("Bump").Call().Cast<int>(), 3);
    // Two calls to Bump on the first instance took its count from 1 to 3; a shared environment
    // would show 3 here too.
    EXPECT_EQ(second.Get("count").Cast<int>(), 1);
    EXPECT_TRUE(first.Get("string").IsTable()); // globals show through
    EXPECT_EQ(Evaluate(lua, "count"), "nil"); // and are not written

    // Load errors reach the caller.
    EXPECT_THROW(lua.GetScriptLoader().Call(std::string("Resources/Scripts/Components/Missing.lua")),
                 Lua::LuaException);
}

TEST_F(LuaEngineTest, MissingReaderIsReportedAndStartupGoesOn)
{
    KestrinTest::ScriptSandbox sandbox(false);
    LuaEngine lua(nullptr);
    lua.BindBasicTypes();
    lua.LoadCoreScripts();
    // One message for each script, in load order: the second is still attempted after the first
    // fails.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_NE(messages[0].first.find("lua_reader.lua"), std::string::npos);
    EXPECT_NE(messages[1].first.find("cheat_functions.lua"), std::string::npos);
    EXPECT_TRUE(lua.GetScriptLoader().IsNil());
    // The pointer is set even though the loader is nil, so a non-null pointer does not prove that
    // scripts can be loaded.
    EXPECT_EQ(scriptLoaderRef, &lua.GetScriptLoader());
}
