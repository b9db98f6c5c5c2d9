// Script properties set from the editor's widgets: the value, the script's PropertiesUpdate, Lua errors.
#include "EditorUI/MemberEditing/ScriptProperties.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Scripting/LuaComponent.h"
#include "support/ScriptComponentTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;

namespace {

// Calls SetScriptProperty on one object whose LuaComponent carries four small scripts, then checks
// the returned count, the Lua fields and the warnings. SetUp writes the scripts and attaches them,
// so a test starts from speed 1 and, in Counter, updates 0. Tests read script state back as text
// through Field, and Lua errors through the inherited message list.
class ScriptPropertiesTest : public KestrinTest::ScriptComponentTest {
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        const std::string quiet = "function Initialize() end\nfunction Destroy() end\n";
        // Counter records its own PropertiesUpdate calls in `updates`, which lets a test tell a
        // value that was assigned from an update that also ran.
        sandbox.WriteComponentScript("Counter", quiet + R"(
--[[ PROPERTY(float) ]]--
speed = 1
--[[ PROPERTY(string) ]]--
label = 'plain'
updates = 0
function PropertiesUpdate() updates = updates + 1 end
)");
        sandbox.WriteComponentScript("Quiet", quiet + "--[[ PROPERTY(float) ]]--\nspeed = 1\n");
        // Level 0 keeps Lua from putting a chunk name and line before the text, so the warning can
        // be compared whole.
        sandbox.WriteComponentScript("Failing", quiet + "--[[ PROPERTY(float) ]]--\nspeed = 1\n"
                                                        "function PropertiesUpdate() error('update refused', 0) end\n");
        // __newindex fires for absent keys, so `speed`, set earlier, stays assignable while a new
        // key raises an error. The metatable therefore has to be set last: before `speed = 1` it
        // would refuse the script's own globals.
        sandbox.WriteComponentScript("Guarded", quiet + R"(
--[[ PROPERTY(float) ]]--
speed = 1
function PropertiesUpdate() _G.guardedUpdated = true end
setmetatable(getfenv(1), { __index = _G, __newindex = function(t, k, v) error('read-only ' .. k, 0) end })
)");
        object = std::make_unique<GameObject>("scripted");
        for (const char* name : {"Counter", "Quiet", "Failing", "Guarded"})
            object->AddComponent<LuaComponent>()->AddScript(name);
    }
    void ReleaseObjects() override { object.reset(); }

    Lua::LuaRef Instance(const std::string& name) const
    {
        return object->GetComponent<LuaComponent>()->GetScript(name);
    }
    std::string Field(const std::string& script, const std::string& field) const
    {
        return Instance(script).Get(field).ToString();
    }
    int Warnings() const
    {
        int count = 0;
        // rfind with position 0 is a starts-with test; the comparison adds 0 or 1 to the count.
        for (const auto& [text, level] : messages)
            count += level == Warning && text.rfind("Lua Properties Update Went Wrong ", 0) == 0;
        return count;
    }

    std::unique_ptr<GameObject> object;
};

} // namespace

TEST_F(ScriptPropertiesTest, TheNamedScriptTakesTheValueThenItsUpdateRuns)
{
    EXPECT_EQ(SetScriptProperty(*object, "Counter", "speed", 0.0), 1);
    EXPECT_EQ(SetScriptProperty(*object, "Counter", "speed", -5.0), 1);
    EXPECT_EQ(Field("Counter", "speed"), "-5");
    EXPECT_EQ(Field("Counter", "updates"), "2");
    EXPECT_EQ(SetScriptProperty(*object, "Counter", "label", std::string("a b")), 1);
    EXPECT_EQ(Field("Counter", "label"), "a b");
    // Counter declares no `visible`: the assignment creates it, and it must arrive as a Lua
    // boolean, not as a number or text.
    EXPECT_EQ(SetScriptProperty(*object, "Counter", "visible", true), 1);
    EXPECT_TRUE(Instance("Counter").Get("visible").IsBoolean());
    EXPECT_EQ(Field("Quiet", "speed"), "1") << "another script keeps its value";
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ScriptPropertiesTest, NamesMatchWholeAndCaseSensitive)
{
    // Wrong case, a trailing space, a mere prefix and an empty name must all miss, with no update
    // run.
    for (const char* name : {"counter", "Counter ", "Count", ""})
        EXPECT_EQ(SetScriptProperty(*object, name, "speed", 9.0), 0) << '"' << name << '"';
    EXPECT_EQ(Field("Counter", "speed"), "1");
    EXPECT_EQ(Field("Counter", "updates"), "0");
}

TEST_F(ScriptPropertiesTest, AScriptWithoutPropertiesUpdateStillTakesTheValue)
{
    EXPECT_EQ(SetScriptProperty(*object, "Quiet", "speed", 4.0), 1);
    EXPECT_EQ(Field("Quiet", "speed"), "4");
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ScriptPropertiesTest, LuaErrorsAreWarningsAndTheEditorGoesOn)
{
    // The result is still 1: it counts the script that took the value, whatever its update did
    // afterwards.
    EXPECT_EQ(SetScriptProperty(*object, "Failing", "speed", 3.0), 1);
    EXPECT_EQ(Field("Failing", "speed"), "3") << "the value assigned before the error stays";
    EXPECT_EQ(Warnings(), 1);
    EXPECT_TRUE(HasMessage("Lua Properties Update Went Wrong update refused"));

    EXPECT_EQ(SetScriptProperty(*object, "Guarded", "locked", 2.0), 0) << "the metatable refused the assignment";
    EXPECT_EQ(Warnings(), 2);
    EXPECT_TRUE(HasMessage("Lua Properties Update Went Wrong read-only locked"));

    EXPECT_EQ(SetScriptProperty(*object, "Counter", "speed", 8.0), 1) << "the state is still usable";
    EXPECT_EQ(Field("Counter", "updates"), "1");
}

TEST_F(ScriptPropertiesTest, AnObjectWithoutScriptsTakesNothing)
{
    GameObject plain("plain");
    EXPECT_EQ(SetScriptProperty(plain, "Counter", "speed", 1.0), 0);
    EXPECT_EQ(plain.GetComponent<LuaComponent>(), nullptr) << "no script component is made";
    // Running the update alone moves `updates` from 0 to 1 and leaves `speed` as it was.
    RunPropertiesUpdate(*object, "Counter");
    EXPECT_EQ(Field("Counter", "updates"), "1");
    EXPECT_EQ(Field("Counter", "speed"), "1");
}
