// The binding step with rows handed in: each row's label padded to 32 columns, its binder run in order, and a
// row without a binder bound all the same.
#include "Scripting/LuaBinder.h"

#include "Core/ScopedMessageSink.h"
#include "Scripting/LuaEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

std::vector<std::string> ranBinders;

void BindFirst(lua_State*)
{
    ranBinders.emplace_back("first");
}

void BindSecond(lua_State* L)
{
    ranBinders.emplace_back("second");
    lua_pushinteger(L, 7);
    lua_setglobal(L, "Second");
}

} // namespace

TEST(LuaBinder, RunsTheRowsInOrderBetweenTheOpeningAndClosingLines)
{
    ranBinders.clear();
    const LuaBinder::Row rows[] = {
        {"Binding First...", &BindFirst},
        {"Binding Nothing...", nullptr},
        {"Binding Second...", &BindSecond},
    };
    LuaEngine lua(nullptr);
    ScopedMessageSink streams;
    LuaBinder::BindAll(lua, rows);
    EXPECT_EQ(streams.TakeOutput(),
              "Now binding Kestrin Engine to lua...\n"
              "Binding First...                Bound.\n"
              "Binding Nothing...              Bound.\n"
              "Binding Second...               Bound.\n"
              "Kestrin Engine has been bound to lua.\n");
    EXPECT_EQ(ranBinders, (std::vector<std::string>{"first", "second"}));
    lua_State* L = lua.GetState();
    lua_getglobal(L, "Second");
    EXPECT_EQ(lua_tointeger(L, -1), 7);
    // The basic types are bound after the rows.
    ASSERT_EQ(luaL_dostring(L, "return KestrinEngine.Vector2(4, 5).Y"), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 5);
}
