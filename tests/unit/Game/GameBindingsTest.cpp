// The game's binding step: its standard-output lines against a golden text, and the classes it binds.
#include "Game/GameBindings.h"

#include "Core/ScopedMessageSink.h"
#include "Scripting/LuaEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace KestrinEngine;

TEST(GameBindings, BindingLinesMatchTheGoldenText)
{
    std::ifstream file(std::string(KESTRIN_TEST_DATA_DIR) + "/Scripting/binding_output.txt", std::ios::binary);
    ASSERT_TRUE(file) << "golden text missing";
    std::stringstream golden;
    golden << file.rdbuf();

    LuaEngine lua(nullptr);
    ScopedMessageSink streams;
    BindGameToLua(lua);
    EXPECT_EQ(streams.TakeOutput(), golden.str());
    EXPECT_EQ(luaState, lua.GetState());

    lua_State* L = lua.GetState();
    ASSERT_EQ(luaL_dostring(L, "return KestrinEngine.Vector3(1, 2, 3).Z"), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 3);
}
