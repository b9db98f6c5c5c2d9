// Script entries on objects: Initialize and Destroy, failures, removal order, copies and the hot swap.
#include "Scripting/LuaComponent.h"

#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/ResourceManager.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Platform/Lua/LuaBinding.h"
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

// Each test starts with a sandbox of small scripts and one object, Hero. Scripts write to a Lua
// global, printed lines go to a ScopedMessageSink where a test opens one, and reported errors are
// compared through `messages` as pairs of text and severity.
class LuaComponentTest : public KestrinTest::ScriptComponentTest {
protected:
    void SetUp() override
    {
        ScriptComponentTest::SetUp();
        // The three share one source, so their history entries differ only in ComponentType, which
        // shows whose function ran.
        sandbox.WriteComponentScript("Recorder", RecordingScript);
        sandbox.WriteComponentScript("Second", RecordingScript);
        sandbox.WriteComponentScript("Third", RecordingScript);
        sandbox.WriteComponentScript("Bare", "x = 1\n");
        // Level 0 stops Lua from putting the script's position in front of the message, so tests
        // can compare the whole text.
        sandbox.WriteComponentScript("FailsToStart", "function Initialize() error('cannot start', 0) end\n"
                                                     "function Destroy() end\n");
        sandbox.WriteComponentScript("Broken", "this does not compile");
        sandbox.WriteComponentScript("Throws", "error('not today', 0)");
        // Keeps the owner handle in a global, where it outlasts the object it refers to.
        sandbox.WriteComponentScript("Keeper", "function Initialize() _G.kept = Owner end\nfunction Destroy() end\n");
    }
    // Resetting an empty pointer does nothing, so a test may destroy the object itself beforehand.
    void ReleaseObjects() override { object.reset(); }

    // Turns the global into text and pops it, leaving the stack level unchanged.
    std::string Global(const char* name)
    {
        lua_getglobal(L, name);
        std::string text = Lua::ValueText(L, -1);
        lua_pop(L, 1);
        return text;
    }

    // Used as an accessor: AddComponent hands back the component the object already has, which the
    // tests rely on when they call this repeatedly and expect one growing list.
    LuaComponent* Scripts() { return object->AddComponent<LuaComponent>(); }

    // Keeps the order of the entry list, which the removal test depends on.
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
    ScopedMessageSink streams;
    // The second AddScript of the same name returns the existing instance, so the history holds
    // one init. That the entry reads "Recorder,1.5" shows ComponentType and the script's own
    // values are in place before Initialize runs.
    Lua::LuaRef first = Scripts()->AddScript("Recorder");
    Lua::LuaRef second = Scripts()->AddScript("Recorder");
    EXPECT_EQ(streams.TakeOutput(), "");
    EXPECT_TRUE(first == second);
    EXPECT_EQ(Global("history"), "init(Recorder,1.5);");
    EXPECT_EQ(first.Get("ComponentType").ToString(), "Recorder");
    EXPECT_EQ(first.Get("Owner").Get("Name").ToString(), "Hero");
    EXPECT_TRUE(first.Get("Space").IsNil());
    EXPECT_TRUE(Scripts()->GetScript("Recorder") == first);
    EXPECT_TRUE(Scripts()->GetScript("Nothing").IsNil());
    EXPECT_EQ(Scripts()->GetScripts().size(), 1u);
    LuaScript* script = resources.GetResource<LuaScript>(0, "Components/Recorder.lua");
    // The script resource lists the components that use it; a reload reaches its instances on
    // objects, so this list and the count must agree with the entries.
    EXPECT_EQ(script->GetUsers(), std::vector<LuaComponent*>{Scripts()});
    EXPECT_EQ(script->GetUserCount(), 1);
    EXPECT_TRUE(messages.empty());

    // The resource outlives the object, so its user list can still be inspected after the
    // component has run Destroy and unlisted itself.
    object.reset();
    EXPECT_EQ(Global("history"), "init(Recorder,1.5);destroy(Recorder);");
    EXPECT_TRUE(script->GetUsers().empty());
    EXPECT_EQ(script->GetUserCount(), 0);
}

TEST_F(LuaComponentTest, MissingFunctionsAndFailures)
{
    ScopedMessageSink streams;
    // Both missing functions are reported when the script is added, although Destroy is not needed
    // until the entry goes.
    Scripts()->AddScript("Bare");
    EXPECT_EQ(streams.TakeOutput(),
              "No Initialize function found on component: Bare\nNo Destroy function found on component: Bare\n");

    Scripts()->AddScript("FailsToStart");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], (std::pair<std::string, int>{"Lua error: cannot start", Error}));
    // A failing Initialize does not undo the addition. The entry stays, and its Destroy still runs
    // when the object goes.
    EXPECT_NE(Scripts()->FindScript("FailsToStart"), nullptr);

    messages.clear();
    Lua::LuaRef broken = Scripts()->AddScript("Broken");
    ASSERT_EQ(messages.size(), 2u);
    // rfind with position 0 matches only at the start of the string, so this tests the prefix and
    // leaves the rest of the text open.
    EXPECT_EQ(messages[0].first.rfind("Components/Broken.lua failed to compile: ", 0), 0u); // with Lua's text
    EXPECT_EQ(messages[1], (std::pair<std::string, int>{"Components/Broken.lua failed to compile", Error}));
    // Even a script that did not compile yields an instance table carrying its name, so callers
    // can hold and look up the result as usual.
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
    // Entries are destroyed in the order they were added, and one failure does not stop the next.
    // Bare, Broken and Throws have no Destroy and give two messages each; FailsToStart has one, so
    // it gives none.
    const std::vector<std::pair<std::string, int>> expected = {
        {"Error in destroying Bare on object Hero", Error},   {"attempt to call a nil value", Error},
        {"Error in destroying Broken on object Hero", Error}, {"attempt to call a nil value", Error},
        {"Error in destroying Throws on object Hero", Error}, {"attempt to call a nil value", Error},
    };
    EXPECT_EQ(messages, expected);
}

TEST_F(LuaComponentTest, RemovingTheFirstOfThreeMovesTheLastIntoItsPlace)
{
    for (const char* name : {"Recorder", "Second", "Third"})
        Scripts()->AddScript(name);
    lua.RunString("history = ''");
    Scripts()->RemoveScript("Recorder");
    // The last entry fills the gap instead of the rest shifting down: Recorder, Second, Third
    // becomes Third, Second. Code that walks the list must not expect the order of addition to
    // survive a removal.
    EXPECT_EQ(Names(Scripts()), (std::vector<std::string>{"Third", "Second"}));
    EXPECT_EQ(Global("history"), "destroy(Recorder);");
    EXPECT_TRUE(resources.GetResource<LuaScript>(0, "Components/Recorder.lua")->GetUsers().empty());
    Scripts()->RemoveScript("Nothing");
    EXPECT_EQ(Scripts()->GetScripts().size(), 2u);

    // Destroy's error reaches the caller.
    Scripts()->GetScript("Second").Set("Destroy", Lua::LuaRef::Make(L, std::string("not a function")));
    // Calling a string is a Lua error. An explicit removal passes it on as an exception, whereas
    // destroying the whole object reports such failures as messages.
    EXPECT_THROW(Scripts()->RemoveScript("Second"), Lua::LuaException);
}

TEST_F(LuaComponentTest, CopiesCarryDeclaredPropertiesBeforeInitialize)
{
    Lua::LuaRef source = Scripts()->AddScript("Recorder");
    // speed carries a PROPERTY mark in the script and scratch does not, so changing both separates
    // what a copy takes from what it leaves.
    source.Set("speed", 9.0);
    source.Set("scratch", std::string("changed"));
    // Included so that the copy also meets an entry whose script never compiled.
    Scripts()->AddScript("Broken");
    messages.clear();
    lua.RunString("history = ''");

    GameObject copy("Copy");
    ScopedMessageSink streams;
    copy.AddComponent<LuaComponent>()->CopyFrom(*Scripts());
    // Recorder has an Initialize, as the history below confirms, so this line belongs to Broken.
    EXPECT_EQ(streams.TakeOutput(), "No initialize function exists\n");
    // The 9 proves the order: had the property been copied after Initialize, the entry would show
    // the script's default of 1.5.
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
    streams.TakeOutput();
    copy.GetComponent<LuaComponent>()->CopyFrom(*Scripts());
    LuaScript* script = resources.GetResource<LuaScript>(0, "Components/Recorder.lua");
    // The first copy listed the component once and the second listed it again, although its
    // entries were replaced. One pointer can therefore occur several times in the list, and the
    // destructor has to remove each occurrence.
    EXPECT_EQ(std::count(script->GetUsers().begin(), script->GetUsers().end(), copy.GetComponent<LuaComponent>()), 2);
}

TEST_F(LuaComponentTest, DestroyedComponentsLeaveNoUserBehind)
{
    // Declared outside the inner block so that the list can be read after the copy has been
    // destroyed.
    LuaScript* script = nullptr;
    {
        GameObject copy("Copy");
        Scripts()->AddScript("Recorder");
        copy.AddComponent<LuaComponent>()->CopyFrom(*Scripts());
        copy.GetComponent<LuaComponent>()->CopyFrom(*Scripts());
        script = resources.GetResource<LuaScript>(0, "Components/Recorder.lua");
        // One listing for Hero and two for the component that was copied into twice.
        EXPECT_EQ(script->GetUsers().size(), 3u);
    }
    EXPECT_EQ(script->GetUsers(), std::vector<LuaComponent*>{Scripts()});
}

TEST_F(LuaComponentTest, ReloadingAScriptSwapsInstancesKeepingDeclaredProperties)
{
    Lua::LuaRef old = Scripts()->AddScript("Recorder");
    old.Set("speed", 4.0);
    old.Set("scratch", std::string("changed"));
    // The added line exists only in the new source, so finding version 2 later shows that the
    // instance came from the reloaded file.
    sandbox.WriteComponentScript("Recorder", std::string(RecordingScript) + "version = 2\n");
    lua.RunString("history = ''");

    LuaScript* script = resources.GetResource<LuaScript>(0, "Components/Recorder.lua");
    ScopedMessageSink streams;
    script->Load();
    EXPECT_EQ(streams.TakeOutput(), "Swapping: Recorder\n");
    // The old instance is destroyed before the new one starts. The 4 was set on the old instance
    // and reaches the new one ahead of its Initialize; scratch, being undeclared, falls back to
    // the script's value.
    EXPECT_EQ(Global("history"), "destroy(Recorder);init(Recorder,4);");
    Lua::LuaRef fresh = Scripts()->GetScript("Recorder");
    EXPECT_FALSE(fresh == old);
    EXPECT_EQ(fresh.Get("version").Cast<int>(), 2);
    EXPECT_EQ(fresh.Get("scratch").ToString(), "initial");
    EXPECT_EQ(fresh.Get("Owner").Get("Name").ToString(), "Hero");
    // A swap replaces the instance inside the existing entry, so the component is still counted
    // once.
    EXPECT_EQ(script->GetUserCount(), 1);

    // A swap that fails (the old instance has no Destroy) ends the reload with a message and keeps the entry.
    old = fresh;
    // A LuaRef made from the state alone is nil, and assigning nil removes the field from the
    // instance.
    old.Set("Destroy", Lua::LuaRef(L));
    messages.clear();
    streams.TakeOutput();
    // The file has not changed since the last load; Load swaps the instances regardless.
    script->Load();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, "Components/Recorder.lua: attempt to call a nil value");
    EXPECT_TRUE(Scripts()->GetScript("Recorder") == old);
}

TEST_F(LuaComponentTest, HandlesKeptByScriptsRaiseOnceTheObjectIsGone)
{
    Scripts()->AddScript("Keeper");
    // Shows that the handle works while Hero exists, so the error further down comes from the
    // object's end and not from the handle itself.
    lua.RunString("assert(kept.Name == 'Hero')");
    EXPECT_TRUE(messages.empty());
    object.reset();
    // The global still holds the handle, but reading through it raises a Lua error, which arrives
    // as a message instead of reaching freed memory.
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
    // Near, at 1, lies closer than Far, at 5, but has no Recorder yet and is passed over. Once it
    // gets the script it wins, and a script that no object carries gives null.
    EXPECT_EQ(seeker->FindClosestObjectWithLuaComponent("Recorder"), far);
    near->AddComponent(std::string("Recorder"));
    EXPECT_EQ(seeker->FindClosestObjectWithLuaComponent("Recorder"), near);
    EXPECT_EQ(seeker->FindClosestObjectWithLuaComponent("Second"), nullptr);
}

namespace {

// Scripts that change the scripts of their own object from their Destroy, through two functions of the test
// that act on the object under test.
GameObject* gScriptedObject = nullptr;

// Callable from Lua as add_script once the fixture registers it; gScriptedObject must be set by
// then. luaL_checkstring leaves through a Lua error on a bad argument, which happens before the
// std::string is built. Returning 0 tells Lua there are no results.
int AddScriptToObject(lua_State* L)
{
    gScriptedObject->AddComponent(std::string(luaL_checkstring(L, 1)));
    return 0;
}

int RemoveScriptFromObject(lua_State* L)
{
    gScriptedObject->RemoveComponent(luaL_checkstring(L, 1));
    return 0;
}

// Grows the entry list past its capacity (a dozen fillers) and removes the script "Second".
const char* GrowingScript = R"(
version = 1
function Initialize() _G.history = (_G.history or '') .. 'init(Grower,' .. version .. ');' end
function Destroy()
    _G.history = (_G.history or '') .. 'destroy(Grower);'
    for i = 1, 12 do add_script('Filler' .. i) end
    remove_script('Second')
end
)";

// Adds scripts whose Destroy calls back into the component that is running it, so that removal,
// destruction and reload are each tested while the entry list changes beneath them.
class ReentrantLuaComponentTest : public LuaComponentTest {
protected:
    void SetUp() override
    {
        LuaComponentTest::SetUp();
        sandbox.WriteComponentScript("Grower", GrowingScript);
        sandbox.WriteComponentScript("SelfRemover", R"(
function Initialize() _G.history = (_G.history or '') .. 'init(SelfRemover);' end
function Destroy()
    _G.history = (_G.history or '') .. 'destroy(SelfRemover);'
    remove_script('SelfRemover')
end
)");
        // Fillers define both functions, so adding or destroying them reports nothing and adds
        // nothing to the history.
        for (int i = 1; i <= 12; ++i)
            sandbox.WriteComponentScript("Filler" + std::to_string(i),
                                         "function Initialize() end\nfunction Destroy() end\n");
        lua_register(L, "add_script", &AddScriptToObject);
        lua_register(L, "remove_script", &RemoveScriptFromObject);
        // A raw copy is needed because unique_ptr::reset empties the pointer before deleting.
        // During that deletion `object` is already null, while scripts' Destroy functions still
        // have to reach the object.
        gScriptedObject = object.get();
        // Holds back printed lines for the whole test; TearDown must end the capture, as
        // GoogleTest allows one at a time.
        testing::internal::CaptureStdout();
    }
    void TearDown() override
    {
        testing::internal::GetCapturedStdout();
        LuaComponentTest::TearDown();
        // Cleared last, since a Destroy that runs during the base's teardown would still go
        // through this pointer.
        gScriptedObject = nullptr;
    }

    // Removal reorders entries, so tests that care only about which scripts remain compare sorted
    // names.
    std::vector<std::string> Sorted(std::vector<std::string> names)
    {
        std::sort(names.begin(), names.end());
        return names;
    }
};

} // namespace

TEST_F(ReentrantLuaComponentTest, RemovingAScriptWhoseDestroyAddsAndRemovesScripts)
{
    for (const char* name : {"Recorder", "Grower", "Second", "Third"})
        Scripts()->AddScript(name);
    lua.RunString("history = ''");
    // Four entries grow to sixteen inside Grower's Destroy, then Second goes through a nested
    // RemoveScript and Grower last, leaving fourteen. A reference or index into the list taken
    // before Destroy may be stale afterwards, so the entry has to be found again.
    Scripts()->RemoveScript("Grower");
    EXPECT_EQ(Global("history"), "destroy(Grower);destroy(Second);");
    std::vector<std::string> expected{"Recorder", "Third"};
    for (int i = 1; i <= 12; ++i)
        expected.push_back("Filler" + std::to_string(i));
    EXPECT_EQ(Sorted(Names(Scripts())), Sorted(expected));
    EXPECT_TRUE(resources.GetResource<LuaScript>(0, "Components/Grower.lua")->GetUsers().empty());
    EXPECT_EQ(resources.GetResource<LuaScript>(0, "Components/Grower.lua")->GetUserCount(), 0);

    // A Destroy that removes its own script: called once, and the entry goes.
    Scripts()->AddScript("SelfRemover");
    lua.RunString("history = ''");
    // Destroy asks for the removal that is already under way. The nested call must not run Destroy
    // again, or the two would call each other without end.
    Scripts()->RemoveScript("SelfRemover");
    EXPECT_EQ(Global("history"), "destroy(SelfRemover);");
    EXPECT_EQ(Scripts()->FindScript("SelfRemover"), nullptr);
    EXPECT_EQ(resources.GetResource<LuaScript>(0, "Components/SelfRemover.lua")->GetUserCount(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(ReentrantLuaComponentTest, DestroyingTheComponentWhileADestroyChangesItsScripts)
{
    for (const char* name : {"Grower", "Recorder", "Second", "SelfRemover"})
        Scripts()->AddScript(name);
    lua.RunString("history = ''");
    object.reset();
    // Second goes through Grower's removal, before the destructor reaches it; nothing is destroyed twice.
    EXPECT_EQ(Global("history"), "destroy(Grower);destroy(Second);destroy(Recorder);destroy(SelfRemover);");
    // One warning for each filler Grower tries to add: a component being destroyed refuses new
    // scripts, which would otherwise extend the list it is emptying. SelfRemover's nested removal
    // adds no message.
    ASSERT_EQ(messages.size(), 12u);
    EXPECT_EQ(messages[0],
              (std::pair<std::string, int>{
                  "Components/Filler1.lua was not added to Hero: the object is being destroyed", Warning}));
    // Filler1 stands among the names to show that a refused script does not list the component as
    // its user.
    for (const char* name : {"Grower", "Recorder", "Second", "SelfRemover", "Filler1"}) {
        LuaScript* script = resources.GetResource<LuaScript>(0, LuaComponent::ResourceName(name));
        EXPECT_TRUE(script->GetUsers().empty()) << name;
        EXPECT_EQ(script->GetUserCount(), 0) << name;
    }
}

TEST_F(ReentrantLuaComponentTest, SwappingAScriptWhoseDestroyChangesItsScripts)
{
    for (const char* name : {"Grower", "Second", "SelfRemover"})
        Scripts()->AddScript(name);
    lua.RunString("history = ''");
    // The appended line runs after version = 1 and overrides it. Since version is not a declared
    // property, the old instance's 1 is not carried over.
    sandbox.WriteComponentScript("Grower", std::string(GrowingScript) + "version = 2\n");
    resources.GetResource<LuaScript>(0, "Components/Grower.lua")->Load();
    // The old Destroy finishes, with its nested removal of Second, before the new instance starts.
    // By then the list has changed, so the swap must locate Grower's entry afresh.
    EXPECT_EQ(Global("history"), "destroy(Grower);destroy(Second);init(Grower,2);");
    EXPECT_EQ(Scripts()->GetScript("Grower").Get("version").Cast<int>(), 2);
    EXPECT_EQ(Scripts()->FindScript("Second"), nullptr);
    // Three entries plus twelve fillers, less Second, make fourteen; Grower was replaced in its
    // entry, not added again.
    EXPECT_EQ(Scripts()->GetScripts().size(), 14u); // Grower, SelfRemover and the twelve fillers

    // A Destroy that removes its own script leaves nothing to swap: the fresh instance is not initialised.
    lua.RunString("history = ''");
    sandbox.WriteComponentScript("SelfRemover", "function Initialize() _G.history = _G.history .. 'init;' end\n"
                                                "function Destroy() end\n");
    resources.GetResource<LuaScript>(0, "Components/SelfRemover.lua")->Load();
    // The new source would append "init;" if it were started, so the missing text shows that the
    // swap stopped once the entry was gone.
    EXPECT_EQ(Global("history"), "destroy(SelfRemover);");
    EXPECT_EQ(Scripts()->FindScript("SelfRemover"), nullptr);
    EXPECT_TRUE(messages.empty());
}
