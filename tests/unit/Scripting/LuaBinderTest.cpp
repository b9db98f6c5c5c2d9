// The binding step with rows handed in: each row's label padded to 32 columns, its binder run in order, and a
// row without a binder bound all the same.
#include "Scripting/LuaBinder.h"
#include "Game/GameBindings.h"

#include "Core/ScopedMessageSink.h"
#include "Scripting/LuaEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// Binders are plain function pointers that receive nothing but the Lua state, so they report
// through this file-scope list rather than a captured one.
std::vector<std::string> ranBinders;

void BindFirst(lua_State*)
{
    ranBinders.emplace_back("first");
}

void BindSecond(lua_State* L)
{
    ranBinders.emplace_back("second");
    // lua_setglobal pops the value pushed here, so the binder leaves the stack as it found it. The
    // test reads the 7 back to show that the binder was given the engine's own state.
    lua_pushinteger(L, 7);
    lua_setglobal(L, "Second");
}

} // namespace

TEST(LuaBinder, RunsTheRowsInOrderBetweenTheOpeningAndClosingLines)
{
    // The list outlives the test body, so names from a repeated run in the same process would
    // break the exact comparison below.
    ranBinders.clear();
    const LuaBinder::Row rows[] = {
        {"Binding First...", &BindFirst},
        {"Binding Nothing...", nullptr},
        {"Binding Second...", &BindSecond},
    };
    // Built before the sink, so that anything printed during construction stays out of the
    // captured text, which is compared whole.
    LuaEngine lua(nullptr);
    ScopedMessageSink streams;
    LuaBinder::BindAll(lua, rows);
    // "Binding First..." has 16 characters and gets 16 spaces, "Binding Nothing..." has 18 and
    // gets 14, so "Bound." follows column 32 in both. The row with the null binder prints the same
    // line as the others.
    EXPECT_EQ(streams.TakeOutput(), "Now binding Kestrin Engine to lua...\n"
                                    "Binding First...                Bound.\n"
                                    "Binding Nothing...              Bound.\n"
                                    "Binding Second...               Bound.\n"
                                    "Kestrin Engine has been bound to lua.\n");
    EXPECT_EQ(ranBinders, (std::vector<std::string>{"first", "second"}));
    lua_State* L = lua.GetState();
    // The values read here stay on the stack; index -1 is the newest, so the later read is not
    // disturbed by this one.
    lua_getglobal(L, "Second");
    EXPECT_EQ(lua_tointeger(L, -1), 7);
    // The basic types are bound after the rows.
    ASSERT_EQ(luaL_dostring(L, "return KestrinEngine.Vector2(4, 5).Y"), 0);
    EXPECT_EQ(lua_tonumber(L, -1), 5);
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
    // Order matters: entry i is compared with row i of GameBindingRows(), so a row added, dropped
    // or moved there needs the same change here.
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
        {"Binding KillBox...", {"KestrinEngine.KillBox"}},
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
    // Each step checks that the current value is a table before indexing it, so a missing parent
    // gives false instead of a Lua error. For KestrinEngine.Events.Awake with no KestrinEngine,
    // the first step yields nil and the second returns false. The last line tests the value the
    // final step reached.
    const std::string chunk = "local value = _G\n"
                              "for part in ('" +
                              dotted +
                              "'):gmatch('[^.]+') do\n"
                              "    if type(value) ~= 'table' then return false end\n"
                              "    value = value[part]\n"
                              "end\n"
                              "return type(value) == 'table'";
    EXPECT_EQ(luaL_dostring(L, chunk.c_str()), 0) << lua_tostring(L, -1);
    const bool found = lua_toboolean(L, -1) != 0;
    // Removes the chunk's single result, so repeated calls do not let the stack grow.
    lua_pop(L, 1);
    return found;
}

} // namespace

// Each row's own binder registers what its label names: absent before the row runs (with every row before it
// bound), present after it.
TEST(LuaBinder, EveryRowRegistersWhatItsLabelNames)
{
    const std::span<const LuaBinder::Row> rows = GameBindingRows();
    // Fatal on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(rows.size(), ExpectedRows().size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ExpectedRow& expected = ExpectedRows()[i];
        ASSERT_STREQ(rows[i].label, expected.label);
        ASSERT_NE(rows[i].bind, nullptr) << expected.label;
        // A fresh engine for each row keeps names registered in earlier iterations from hiding a
        // binder that does nothing. Row 2, for example, runs binders 0 and 1 on a new state,
        // checks that its own names are absent, and then runs itself.
        LuaEngine lua(nullptr);
        lua_State* L = lua.GetState();
        // This global survives from one engine to the next, so it is cleared after construction;
        // from here on, only a binder can account for it being set.
        luaState = nullptr;
        ScopedMessageSink bindingLines;
        for (std::size_t before = 0; before < i; ++before)
            rows[before].bind(L);
        for (const char* table : expected.tables)
            EXPECT_FALSE(IsTable(L, table)) << table << " before " << expected.label;
        // Taken before the row runs, since afterwards the pointer can no longer tell which binder
        // published it.
        const bool statePublishedBefore = luaState == L;
        rows[i].bind(L);
        for (const char* table : expected.tables)
            EXPECT_TRUE(IsTable(L, table)) << table << " after " << expected.label;
        if (expected.tables.empty()) {
            EXPECT_FALSE(statePublishedBefore);
            EXPECT_EQ(luaState, L) << expected.label;
        }
        // The engine ends with this iteration, so the global must not go on naming its state.
        luaState = nullptr;
    }
}
