// The binding step's standard-output lines, against a golden text.
#include "Scripting/LuaBinder.h"

#include "Scripting/LuaEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace KestrinEngine;

TEST(LuaBinder, BindingLinesMatchTheGoldenText)
{
    std::ifstream file(std::string(KESTRIN_TEST_DATA_DIR) + "/Scripting/binding_output.txt", std::ios::binary);
    ASSERT_TRUE(file) << "golden text missing";
    std::stringstream golden;
    golden << file.rdbuf();

    LuaEngine lua(nullptr);
    testing::internal::CaptureStdout();
    LuaBinder::BindAll(lua);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), golden.str());
    EXPECT_EQ(luaState, lua.GetState());

    lua_State* L = lua.GetState();
    ASSERT_EQ(luaL_dostring(L, "return KestrinEngine.Vector3(1, 2, 3).Z"), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 3);
}

namespace {

// What each row of the binding step must leave behind, as names below the global table: a class's static
// table (KestrinEngine.<Lua name>), an event class (KestrinEngine.Events.<name>) or a global table.
struct ExpectedRow {
    const char* label;
    std::vector<const char*> tables;
};

const std::vector<ExpectedRow>& ExpectedRows()
{
    static const std::vector<ExpectedRow> rows = {
        {"Binding Engine...", {"KestrinEngine.Engine"}},
        {"Binding GameObject...", {"KestrinEngine.GameObject"}},
        {"Binding Component...", {"KestrinEngine.Component"}},
        {"Binding Transform...", {"KestrinEngine.Transform"}},
        {"Binding CameraComponent...", {"KestrinEngine.Camera"}},
        {"Binding SoundPlayer...", {"KestrinEngine.SoundPlayer"}},
        {"Binding Sprite...", {"KestrinEngine.Sprite"}},
        {"Binding SpriteText...", {"KestrinEngine.SpriteText"}},
        {"Binding SpineComponent...", {"KestrinEngine.SpineComponent"}},
        {"Binding SoundEmitter...", {"KestrinEngine.SoundEmitter"}},
        {"Binding RigidBody...", {"KestrinEngine.RigidBody"}},
        {"Binding CameraController...", {"KestrinEngine.CameraController"}},
        {"Binding BoxColliderComp...", {"KestrinEngine.BoxColliderComp"}},
        {"Binding GrappleComponent...", {"KestrinEngine.GrappleComponent"}},
        {"Binding ParticleSystem...", {"KestrinEngine.ParticleSystem"}},
        {"Binding SpriteAnimator...", {"KestrinEngine.SpriteAnimator"}},
        {"Binding LuaComponent...", {}}, // no class: it publishes the state (checked below)
        {"Binding Input::InputManager...", {"KestrinEngine.Input", "Keys"}},
        {"Binding ArchetypeManager...", {"KestrinEngine.Archetype"}},
        {"Binding Events::LogicUpdate...", {"KestrinEngine.Events.LogicUpdate"}},
        {"Binding Events::Awake...", {"KestrinEngine.Events.Awake"}},
        {"Binding Events::CollisionStarted...", {"KestrinEngine.Events.CollisionStarted"}},
        {"Binding Events::CollisionPersisted...", {"KestrinEngine.Events.CollisionPersisted"}},
        {"Binding Events::CollisionEnded...", {"KestrinEngine.Events.CollisionEnded"}},
        {"Binding Events::GrappleStarted...", {"KestrinEngine.Events.GrappleStarted"}},
        {"Binding Events::GrappleEnded...", {"KestrinEngine.Events.GrappleEnded"}},
        {"Binding Events::Destruction...", {"KestrinEngine.Events.Destruction"}},
        {"Binding Events::CheckpointReached...", {"KestrinEngine.Events.CheckpointReached"}},
        {"Binding Events::Reset...", {"KestrinEngine.Events.Reset"}},
        {"Binding Events::GenericEvent...", {"KestrinEngine.Events.GenericEvent"}},
        {"Binding Texture...", {"KestrinEngine.Texture"}},
    };
    return rows;
}

// True when the dotted name leads from the globals to a table.
bool IsTable(lua_State* L, const std::string& dotted)
{
    const std::string chunk = "local value = _G\n"
                              "for part in ('" + dotted + "'):gmatch('[^.]+') do\n"
                              "    if type(value) ~= 'table' then return false end\n"
                              "    value = value[part]\n"
                              "end\n"
                              "return type(value) == 'table'";
    EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
    const bool found = lua_toboolean(L, -1) != 0;
    lua_pop(L, 1);
    return found;
}

} // namespace

// Each row's own binder registers what its label names: absent before the row runs (with every row before it
// bound), present after it.
TEST(LuaBinder, EveryRowRegistersWhatItsLabelNames)
{
    const std::vector<LuaBinder::Row>& rows = LuaBinder::Rows();
    ASSERT_EQ(rows.size(), ExpectedRows().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedRow& expected = ExpectedRows()[i];
        ASSERT_STREQ(rows[i].label, expected.label);
        ASSERT_NE(rows[i].bind, nullptr) << expected.label;
        LuaEngine lua(nullptr);
        lua_State* L = lua.GetState();
        luaState = nullptr;
        testing::internal::CaptureStdout();
        for (std::size_t before = 0; before < i; ++before)
            rows[before].bind(L);
        for (const char* table : expected.tables)
            EXPECT_FALSE(IsTable(L, table)) << table << " before " << expected.label;
        const bool statePublishedBefore = luaState == L;
        rows[i].bind(L);
        testing::internal::GetCapturedStdout();
        for (const char* table : expected.tables)
            EXPECT_TRUE(IsTable(L, table)) << table << " after " << expected.label;
        if (expected.tables.empty()) {
            EXPECT_FALSE(statePublishedBefore);
            EXPECT_EQ(luaState, L) << expected.label;
        }
        luaState = nullptr;
    }
}
