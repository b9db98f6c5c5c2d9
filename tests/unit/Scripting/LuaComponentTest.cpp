// Script entries on objects: Initialize and Destroy, failures, removal order, copies and the hot swap.
#include "Scripting/LuaComponent.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Platform/LuaBinding.h"
#include "Scripting/LuaEngine.h"
#include "support/ScriptComponentTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace KestrinEngine;

namespace {

// Scripts record what happens to them in the global `history`.
const char* RecordingScript = R"(
--[[ PROPERTY(float) ]]--
speed = 1.5
--[[ PROPERTY(string) ]]--
label = 'plain'
scratch = 'initial'
function Initialize() _G.history = (_G.history or '') .. 'init(' .. ComponentType .. ',' .. tostring(speed) .. ');' end
function Destroy() _G.history = (_G.history or '') .. 'destroy(' .. ComponentType .. ');' end
)";

class LuaComponentTest : public KestrinTest::ScriptComponentTest {
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        sandbox.WriteComponentScript("Recorder", RecordingScript);
        sandbox.WriteComponentScript("Second", RecordingScript);
        sandbox.WriteComponentScript("Third", RecordingScript);
        sandbox.WriteComponentScript("Bare", "x = 1\n");
        sandbox.WriteComponentScript("FailsToStart", "function Initialize() error('cannot start', 0) end\n"
                                                     "function Destroy() end\n");
        sandbox.WriteComponentScript("Broken", "this does not compile");
        sandbox.WriteComponentScript("Throws", "error('not today', 0)");
        sandbox.WriteComponentScript("Keeper", "function Initialize() _G.kept = Owner end\nfunction Destroy() end\n");
    }
    void ReleaseObjects() override { object.reset(); }

    std::string Global(const char* name)
    {
        lua_getglobal(L, name);
        std::string text = Lua::ValueText(L, -1);
        lua_pop(L, 1);
        return text;
    }

    LuaComponent* Scripts() { return object->AddComponent<LuaComponent>(); }

    std::vector<std::string> Names(const LuaComponent* component)
    {
        std::vector<std::string> names;
        for (const LuaBox& box : component->GetScripts())
            names.push_back(box.name);
        return names;
    }

    std::unique_ptr<GameObject> object = std::make_unique<GameObject>("Hero");
};

} // namespace

TEST_F(LuaComponentTest, AddingAScriptInitialisesOneInstance)
{
    testing::internal::CaptureStdout();
    Lua::LuaRef first = Scripts()->AddScript("Recorder");
    Lua::LuaRef second = Scripts()->AddScript("Recorder");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(first == second);
    EXPECT_EQ(Global("history"), "init(Recorder,1.5);");
    EXPECT_EQ(first.Get("ComponentType").ToString(), "Recorder");
    EXPECT_EQ(first.Get("Owner").Get("Name").ToString(), "Hero");
    EXPECT_TRUE(first.Get("Space").IsNil());
    EXPECT_TRUE(Scripts()->GetScript("Recorder") == first);
    EXPECT_TRUE(Scripts()->GetScript("Nothing").IsNil());
    EXPECT_EQ(Scripts()->GetScripts().size(), 1u);
    LuaScript* script = resources.GetResource<LuaScript>(0, "Components/Recorder.lua");
    EXPECT_EQ(script->GetUsers(), std::vector<LuaComponent*>{Scripts()});
    EXPECT_EQ(script->GetUserCount(), 1);
    EXPECT_TRUE(messages.empty());

    object.reset();
    EXPECT_EQ(Global("history"), "init(Recorder,1.5);destroy(Recorder);");
    EXPECT_TRUE(script->GetUsers().empty());
    EXPECT_EQ(script->GetUserCount(), 0);
}

TEST_F(LuaComponentTest, MissingFunctionsAndFailures)
{
    testing::internal::CaptureStdout();
    Scripts()->AddScript("Bare");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "No Initialize function found on component: Bare\nNo Destroy function found on component: Bare\n");

    Scripts()->AddScript("FailsToStart");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (std::pair<std::string, int>{"Lua error: cannot start", Error}));
    EXPECT_NE(Scripts()->FindScript("FailsToStart"), nullptr);

    messages.clear();
    Lua::LuaRef broken = Scripts()->AddScript("Broken");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].first.rfind("Components/Broken.lua failed to compile: ", 0), 0u); // with Lua's text
    EXPECT_EQ(messages[1], (std::pair<std::string, int>{"Components/Broken.lua failed to compile", Error}));
    ASSERT_TRUE(broken.IsTable());
    EXPECT_EQ(broken.Get("ComponentType").ToString(), "Broken");
    EXPECT_TRUE(Scripts()->GetScript("Broken") == broken);

    // A script that compiles but raises an error while its chunk runs is not called a compile failure.
    messages.clear();
    ASSERT_TRUE(Scripts()->AddScript("Throws").IsTable());
    const std::vector<std::pair<std::string, int>> thrown = {
        {"Components/Throws.lua raised an error while loading: not today", Error},
        {"Components/Throws.lua raised an error while loading", Error}};
    EXPECT_EQ(messages, thrown);

    messages.clear();
    object.reset();
    const std::vector<std::pair<std::string, int>> expected = {
        {"Error in destroying Bare on object Hero", Error},
        {"attempt to call a nil value", Error},
        {"Error in destroying Broken on object Hero", Error},
        {"attempt to call a nil value", Error},
        {"Error in destroying Throws on object Hero", Error},
        {"attempt to call a nil value", Error},
    };
    EXPECT_EQ(messages, expected);
}

TEST_F(LuaComponentTest, RemovingTheFirstOfThreeMovesTheLastIntoItsPlace)
{
    for (const char* name : {"Recorder", "Second", "Third"})
        Scripts()->AddScript(name);
    lua.RunString("history = ''");
    Scripts()->RemoveScript("Recorder");
    EXPECT_EQ(Names(Scripts()), (std::vector<std::string>{"Third", "Second"}));
    EXPECT_EQ(Global("history"), "destroy(Recorder);");
    EXPECT_TRUE(resources.GetResource<LuaScript>(0, "Components/Recorder.lua")->GetUsers().empty());
    Scripts()->RemoveScript("Nothing");
    EXPECT_EQ(Scripts()->GetScripts().size(), 2u);

    // Destroy's error reaches the caller.
    Scripts()->GetScript("Second").Set("Destroy", Lua::LuaRef::Make(L, std::string("not a function")));
    EXPECT_THROW(Scripts()->RemoveScript("Second"), Lua::LuaException);
}

TEST_F(LuaComponentTest, CopiesCarryDeclaredPropertiesBeforeInitialize)
{
    Lua::LuaRef source = Scripts()->AddScript("Recorder");
    source.Set("speed", 9.0);
    source.Set("scratch", std::string("changed"));
    Scripts()->AddScript("Broken");
    messages.clear();
    lua.RunString("history = ''");

    GameObject copy("Copy");
    testing::internal::CaptureStdout();
    copy.AddComponent<LuaComponent>()->CopyFrom(*Scripts());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "No initialize function exists\n");
    EXPECT_EQ(Global("history"), "init(Recorder,9);");
    Lua::LuaRef copied = copy.GetComponent<LuaComponent>()->GetScript("Recorder");
    EXPECT_FALSE(copied == source);
    EXPECT_EQ(copied.Get("scratch").ToString(), "initial"); // undeclared fields stay the script's own
    EXPECT_EQ(copied.Get("Owner").Get("Name").ToString(), "Copy");
    Lua::LuaRef brokenCopy = copy.GetComponent<LuaComponent>()->GetScript("Broken");
    ASSERT_TRUE(brokenCopy.IsTable());
    EXPECT_EQ(brokenCopy.Get("ComponentType").ToString(), "Broken");
    EXPECT_EQ(messages, (std::vector<std::pair<std::string, int>>{{"SOME LUA THING WASN'T LOADED", Error}}));

    // Copying again drops the entries without Destroy; the component's destructor then unlists itself
    // everywhere, so the script never keeps a pointer to a deleted component.
    testing::internal::CaptureStdout();
    copy.GetComponent<LuaComponent>()->CopyFrom(*Scripts());
    testing::internal::GetCapturedStdout();
    LuaScript* script = resources.GetResource<LuaScript>(0, "Components/Recorder.lua");
    EXPECT_EQ(std::count(script->GetUsers().begin(), script->GetUsers().end(), copy.GetComponent<LuaComponent>()), 2);
}

TEST_F(LuaComponentTest, DestroyedComponentsLeaveNoUserBehind)
{
    LuaScript* script = nullptr;
    {
        GameObject copy("Copy");
        Scripts()->AddScript("Recorder");
        copy.AddComponent<LuaComponent>()->CopyFrom(*Scripts());
        copy.GetComponent<LuaComponent>()->CopyFrom(*Scripts());
        script = resources.GetResource<LuaScript>(0, "Components/Recorder.lua");
        EXPECT_EQ(script->GetUsers().size(), 3u);
    }
    EXPECT_EQ(script->GetUsers(), std::vector<LuaComponent*>{Scripts()});
}

TEST_F(LuaComponentTest, ReloadingAScriptSwapsInstancesKeepingDeclaredProperties)
{
    Lua::LuaRef old = Scripts()->AddScript("Recorder");
    old.Set("speed", 4.0);
    old.Set("scratch", std::string("changed"));
    sandbox.WriteComponentScript("Recorder", std::string(RecordingScript) + "version = 2\n");
    lua.RunString("history = ''");

    LuaScript* script = resources.GetResource<LuaScript>(0, "Components/Recorder.lua");
    testing::internal::CaptureStdout();
    script->Load();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Swapping: Recorder\n");
    EXPECT_EQ(Global("history"), "destroy(Recorder);init(Recorder,4);");
    Lua::LuaRef fresh = Scripts()->GetScript("Recorder");
    EXPECT_FALSE(fresh == old);
    EXPECT_EQ(fresh.Get("version").Cast<int>(), 2);
    EXPECT_EQ(fresh.Get("scratch").ToString(), "initial");
    EXPECT_EQ(fresh.Get("Owner").Get("Name").ToString(), "Hero");
    EXPECT_EQ(script->GetUserCount(), 1);

    // A swap that fails (the old instance has no Destroy) ends the reload with a message and keeps the entry.
    old = fresh;
    old.Set("Destroy", Lua::LuaRef(L));
    messages.clear();
    testing::internal::CaptureStdout();
    script->Load();
    testing::internal::GetCapturedStdout();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Components/Recorder.lua: attempt to call a nil value");
    EXPECT_TRUE(Scripts()->GetScript("Recorder") == old);
}

TEST_F(LuaComponentTest, HandlesKeptByScriptsRaiseOnceTheObjectIsGone)
{
    Scripts()->AddScript("Keeper");
    lua.RunString("assert(kept.Name == 'Hero')");
    EXPECT_TRUE(messages.empty());
    object.reset();
    lua.RunString("local name = kept.Name");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].first.find("object no longer exists"), std::string::npos) << messages[0].first;
}

TEST_F(LuaComponentTest, ObjectsReachScriptsByName)
{
    GameObject plain("Plain");
    EXPECT_TRUE(plain.GetComponent(std::string("Recorder")).IsNil());
    EXPECT_NE(plain.GetComponent<LuaComponent>(), nullptr); // asking gave it an empty one
    EXPECT_TRUE(plain.GetComponent<LuaComponent>()->GetScripts().empty());

    Lua::LuaRef added = object->AddComponent(std::string("Recorder"));
    EXPECT_TRUE(object->GetComponent(std::string("Recorder")) == added);
    lua.RunString("history = ''");
    object->RemoveComponent("Recorder");
    EXPECT_EQ(Global("history"), "destroy(Recorder);");
    EXPECT_TRUE(object->GetComponent(std::string("Recorder")).IsNil());
    plain.RemoveComponent("Nothing");

    GameObject space("Space");
    GameObject* near = space.AddChild(new GameObject("Near"));
    GameObject* far = space.AddChild(new GameObject("Far"));
    GameObject* seeker = space.AddChild(new GameObject("Seeker"));
    near->GetComponent<Transform>()->SetX(1);
    far->GetComponent<Transform>()->SetX(5);
    far->AddComponent(std::string("Recorder"));
    EXPECT_EQ(seeker->FindClosestObjectWithLuaComponent("Recorder"), far);
    near->AddComponent(std::string("Recorder"));
    EXPECT_EQ(seeker->FindClosestObjectWithLuaComponent("Recorder"), near);
    EXPECT_EQ(seeker->FindClosestObjectWithLuaComponent("Second"), nullptr);
}
