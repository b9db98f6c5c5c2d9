// LuaRef: registry references, copies, equality and the text of error values.
#include "Platform/Lua/LuaRef.h"

#include <gtest/gtest.h>

using namespace KestrinEngine::Lua;

namespace {

// Owns a Lua state for the length of one test. The tests declare it before their LuaRefs, so it is
// destroyed after them and the references are released into an open state.
struct State {
    State() : lua(luaL_newstate()) { luaL_openlibs(lua); }
    ~State() { lua_close(lua); }
    // Puts "return " in front so that a bare expression leaves its value on the stack; PopFrom
    // then takes it off into a reference, which keeps the stack balanced.
    LuaRef Eval(const char* chunk) const
    {
        EXPECT_EQ(luaL_dostring(lua, (std::string("return ") + chunk).c_str()), 0);
        return LuaRef::PopFrom(lua);
    }
    // Number of live references in the registry's array part.
    int RegistryReferences() const
    {
        // Only functions and tables are counted: Lua keeps plain numbers in released slots to
        // chain them together. Other tables may sit in the registry too, so compare against a
        // count taken beforehand.
        int count = 0;
        for (int i = 1; i < 1000; ++i) {
            lua_rawgeti(lua, LUA_REGISTRYINDEX, i);
            count += lua_type(lua, -1) == LUA_TFUNCTION || lua_type(lua, -1) == LUA_TTABLE;
            lua_pop(lua, 1);
        }
        return count;
    }
    lua_State* lua;
};

} // namespace

TEST(LuaRef, KindsOfValues)
{
    State state;
    struct Case {
        const char* chunk;
        bool function;
        bool nil;
    };
    const Case cases[] = {{"function() end", true, false},
                          {"nil", false, true},
                          {"5", false, false},
                          {"{}", false, false},
                          {"print", true, false}};
    for (const Case& c : cases) {
        LuaRef ref = state.Eval(c.chunk);
        EXPECT_EQ(ref.IsFunction(), c.function) << c.chunk;
        EXPECT_EQ(ref.IsNil(), c.nil) << c.chunk;
    }
    // A reference made from the state alone is nil, without any value being pushed.
    EXPECT_TRUE(LuaRef(state.lua).IsNil());
    EXPECT_EQ(lua_gettop(state.lua), 0);
}

TEST(LuaRef, CopiesAreNewReferencesReleasedOnDestruction)
{
    State state;
    const int before = state.RegistryReferences();
    {
        // Each live reference takes a registry slot of its own: this one and its copy make 2. The
        // nil reference below adds none until it is assigned, which makes 3, and moving from it
        // hands its slot on, so the count stays 3.
        LuaRef function = state.Eval("function() return 1 end");
        EXPECT_EQ(state.RegistryReferences(), before + 1);
        LuaRef copy(function);
        EXPECT_EQ(state.RegistryReferences(), before + 2);
        EXPECT_TRUE(copy == function);
        LuaRef assigned(state.lua);
        assigned = copy;
        EXPECT_EQ(state.RegistryReferences(), before + 3);
        LuaRef moved(std::move(assigned));
        EXPECT_EQ(state.RegistryReferences(), before + 3);
        EXPECT_TRUE(moved == function);
        // The same source text evaluated again gives a new function, and equality goes by
        // identity.
        EXPECT_FALSE(function == state.Eval("function() return 1 end")); // another function value
    }
    EXPECT_EQ(state.RegistryReferences(), before);
}

TEST(LuaRef, PushAndStackIndexConstruction)
{
    State state;
    lua_pushstring(state.lua, "hello");
    // Building from a stack index leaves the value where it was, as the unchanged height of 1
    // shows. The stack is then cleared, so Push can only get the text from the reference.
    LuaRef text(state.lua, -1);
    EXPECT_EQ(lua_gettop(state.lua), 1);
    lua_settop(state.lua, 0);
    text.Push();
    EXPECT_STREQ(lua_tostring(state.lua, -1), "hello");
    lua_settop(state.lua, 0);
}

TEST(LuaRef, ValueTextAndExceptions)
{
    State state;
    struct Case {
        const char* chunk;
        std::string text;
    };
    const Case cases[] = {{"'message'", "message"},
                          {"12", "12"},
                          {"nil", "(error object is a nil value)"},
                          {"true", "(error object is a boolean value)"},
                          {"false", "(error object is a boolean value)"},
                          {"{}", "(error object is a table value)"}};
    for (const Case& c : cases) {
        // The result stays on the stack and plays the part of an error value; FromStack takes it
        // off again, as the height of 0 confirms.
        luaL_dostring(state.lua, (std::string("return ") + c.chunk).c_str());
        EXPECT_EQ(LuaException::FromStack(state.lua).what(), c.text) << c.chunk;
        EXPECT_EQ(lua_gettop(state.lua), 0);
    }
    // With the loop done the stack is empty, and there is a fixed text for that case.
    EXPECT_STREQ(LuaException::FromStack(state.lua).what(), "missing error");
}
