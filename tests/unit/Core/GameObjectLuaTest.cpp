// The Lua classes GameObject and the events, on a bare Lua state bound as at start-up and a small tree of
// real objects: a space with children.
#include "Core/EventListener.h"
#include "Core/Events.h"
#include "Core/GameObject.h"
#include "Core/ScopedMessageSink.h"
#include "Game/ComponentIncludes.h"
#include "Game/GameBindings.h"
#include "Game/GameEvents.h"
#include "Platform/Lua/LuaBinding.h"
#include "Scripting/LuaEngine.h"
#include "support/LuaChunk.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace KestrinEngine;

namespace {

// Each test gets its own Lua engine, tree and globals. SetUp binds the classes, links the objects
// and publishes three of them to Lua. A test then drives them with chunks through Run and with C++
// events through Send, and checks the outcome on both sides: C++ getters for the tree, Lua asserts
// or Number for what a script saw. Lua changes the very objects that the members point to.
class GameObjectLua : public testing::Test {
protected:
    void SetUp() override
    {
        // This sink ends with SetUp, so a test that checks messages makes its own and does not
        // find start-up output in it.
        ScopedMessageSink streams;
        BindGameToLua(lua);
        // The order of attachment is the order in the child list. The grandchild hangs under First
        // only, so a search from the space must not find it.
        space->AddChild(first);
        space->AddChild(second);
        first->AddChild(grandchild);
        Publish("space", space.get());
        Publish("first", first);
        Publish("second", second);
    }

    // Pushes the pointer as a Lua handle and names it. lua_setglobal pops the value again, so the
    // stack is as high afterwards as before. Pushing the same object twice makes two handles that
    // are not equal in Lua.
    void Publish(const char* name, GameObject* object)
    {
        Lua::Stack<GameObject*>::Push(L, object);
        lua_setglobal(L, name);
    }

    // "" when the chunk ran, else the Lua error text.
    std::string Run(const std::string& code) { return KestrinTest::RunLuaChunk(L, code); }

    // Reads a global through the stack and restores its height. lua_tonumber gives 0 for a missing
    // or non-numeric global, so an expected 0 would not prove that the script ever set it.
    double Number(const char* global)
    {
        lua_getglobal(L, global);
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }

    // The event type is deduced from the argument and picks the listeners to reach. Handlers have
    // run by the time this returns, so a test can read their results on its next line.
    template <typename T>
    void Send(GameObject* receiver, const T& event)
    {
        Events::SendEvent(receiver, event);
    }

    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    // Order matters here. L is initialised from lua, so lua must come first. Members are destroyed
    // in reverse, so the space and its listeners go while the Lua state is still open.
    LuaEngine lua{nullptr};
    lua_State* L = lua.GetState();
    std::unique_ptr<GameObject> space = std::make_unique<GameObject>("Space");
    // These three are plain pointers because the tree owns them once SetUp has attached them. A
    // test must not delete them itself, and they dangle after a destruction step that removes
    // them.
    GameObject* first = new GameObject("First");
    GameObject* second = new GameObject("Second");
    GameObject* grandchild = new GameObject("Deep");
};

TEST_F(GameObjectLua, TreePropertiesAndFinding)
{
    // The space is the root of the tree: it has no parent and is not its own space, so both
    // properties read as nil.
    EXPECT_EQ(Run("assert(space.Parent == nil and space.Space == nil)"), "");
    EXPECT_EQ(Run("assert(first.Parent.Name == 'Space' and first.Space.Name == 'Space')"), "");
    // Two handles of one object are different values; their ids agree.
    EXPECT_EQ(Run("assert(first.Parent ~= first.Parent and first.Parent.ID == first.Parent.ID)"), "");

    EXPECT_EQ(Run("assert(space:FindChild('First').ID == first.ID)"), "");
    // Names must match exactly: a different case or one trailing blank finds nothing.
    EXPECT_EQ(Run("assert(space:FindChild('first') == nil and space:FindChild('First ') == nil)"), "");
    // The search covers direct children only, so Deep is found from First but not from the space.
    EXPECT_EQ(Run("assert(space:FindChild('Deep') == nil and first:FindChild('Deep') ~= nil)"), "");

    EXPECT_EQ(Run("first.Name = 'Renamed'"), "");
    EXPECT_EQ(first->GetName(), "Renamed");
    // The search goes by the current name, so the new one works at once and the old one is gone.
    EXPECT_EQ(Run("assert(space:FindChild('Renamed') ~= nil and space:FindChild('First') == nil)"), "");

    // An id can be assigned from Lua, and the search by id follows the assigned value.
    EXPECT_EQ(Run("second.ID = 4242; assert(space:FindChildByID(4242).Name == 'Second')"), "");
    EXPECT_EQ(second->GetID(), 4242);

    // Space and the component properties can be read but not assigned. The refusal is worded as if
    // the member did not exist.
    EXPECT_TRUE(Contains(Run("first.Space = second"), "no member named 'Space'"));
    EXPECT_TRUE(Contains(Run("first.Sprite = nil"), "no member named 'Sprite'"));

    // A quarter turn takes (1, 0) to (0, 1), while Z stays 5. X and Y are compared with a
    // tolerance because they come from sine and cosine; Z is not computed, so it must be exact.
    EXPECT_EQ(Run("local v = first:RotateVector(KestrinEngine.Vector3(1, 0, 5), 90)"
                  " assert(math.abs(v.X) < 1e-6 and math.abs(v.Y - 1) < 1e-6 and v.Z == 5)"),
              "");
    EXPECT_TRUE(Contains(Run("first:RotateVector(nil, 90)"), "nil passed to reference"));
    EXPECT_EQ(Run("assert(space:GetIsPaused() == false)"), "");
}

TEST_F(GameObjectLua, ReparentingFromLua)
{
    // AddChild returns the added child and takes it from its old parent, so the space drops from
    // two children to one.
    EXPECT_EQ(Run("assert(first:AddChild(second).Name == 'Second')"), "");
    EXPECT_EQ(second->GetParent(), first);
    EXPECT_EQ(space->GetChildren().size(), 1u);

    EXPECT_EQ(Run("second.Parent = space"), "");
    EXPECT_EQ(second->GetParent(), space.get());
    // Second has left again, so the grandchild is the only child of First and back at index 0.
    ASSERT_EQ(first->GetChildren().size(), 1u);
    EXPECT_EQ(first->GetChildren()[0], grandchild);

    // A nil parent or child raises a Lua error before anything moves. The last check shows that
    // Second still hangs under the space.
    EXPECT_TRUE(Contains(Run("second.Parent = nil"), "Parent must be a GameObject"));
    EXPECT_TRUE(Contains(Run("first:AddChild(nil)"), "AddChild needs a GameObject"));
    EXPECT_EQ(second->GetParent(), space.get());
}

TEST_F(GameObjectLua, ClosestObjectsDeleteAndStaleHandles)
{
    first->GetComponent<Transform>()->SetTranslation({0, 0, 0});
    // Second is 10 away in X but 50 in Z, Third 20 away in X and level in Z. Second still counts
    // as closest, so distance ignores Z; with Z it would be about 51 away and Third would win.
    second->GetComponent<Transform>()->SetTranslation({10, 0, 50});
    auto* third = new GameObject("Third");
    space->AddChild(third);
    third->GetComponent<Transform>()->SetTranslation({20, 0, 0});

    EXPECT_EQ(Run("assert(first:FindClosestObject().Name == 'Second')"), "");
    // The limit of 1 excludes Second, whose Z differs by 50, which leaves Third.
    EXPECT_EQ(Run("assert(first:FindClosestObjectWithinZ(1).Name == 'Third')"), "");
    // No difference in Z can be below zero, so a negative limit matches nothing.
    EXPECT_EQ(Run("assert(first:FindClosestObjectWithinZ(-1) == nil)"), "");
    EXPECT_EQ(Run("assert(first:FindClosestObjectWithLuaComponent('Nothing') == nil)"), "");

    // Delete only marks the object and its subtree, so the handle still works within the same
    // chunk. The sibling is not marked.
    EXPECT_EQ(Run("first:Delete(); assert(first.Name == 'First')"), "");
    EXPECT_TRUE(first->IsMarkedForDestruction());
    EXPECT_TRUE(grandchild->IsMarkedForDestruction());
    EXPECT_FALSE(second->IsMarkedForDestruction());

    // After the destruction step a kept handle refuses use instead of reading freed memory.
    EXPECT_EQ(Run("kept = first:FindChild('Deep')"), "");
    // This step frees First and the grandchild below it, so the fixture's two pointers to them
    // must not be used from here on. The handle in kept fails too, although only its parent was
    // deleted by name.
    space->DestroyMarked();
    EXPECT_TRUE(Contains(Run("return first.Name"), "object no longer exists"));
    EXPECT_TRUE(Contains(Run("return kept:FindChild('x')"), "object no longer exists"));
    EXPECT_EQ(Run("assert(second.Name == 'Second')"), "");
}

TEST_F(GameObjectLua, ComponentPropertiesAndAddFunctions)
{
    // Reading a component property gives nil when the component is missing and does not create it.
    EXPECT_EQ(Run("assert(first.Sprite == nil)"), "");
    EXPECT_EQ(first->GetComponent<Sprite>(), nullptr);
    EXPECT_EQ(Run("s = first:AddSprite(); assert(s ~= nil and first.Sprite ~= nil)"), "");
    Sprite* sprite = first->GetComponent<Sprite>();
    ASSERT_NE(sprite, nullptr);
    // A second AddSprite hands back the existing sprite: the pointer from before the call is still
    // the one in the slot.
    EXPECT_EQ(Run("first:AddSprite()"), "");
    EXPECT_EQ(first->GetComponent<Sprite>(), sprite);
    EXPECT_EQ(Run("assert(first.Transform.Owner.Name == 'First')"), "");

    // The camera component's Lua class is Camera: a call refused on it names that class.
    EXPECT_EQ(Run("first:AddCameraComponent()"), "");
    // Calling SetX with a dot passes the camera as self, which is how a script could mix up two
    // component types. The binding checks the type and names both classes.
    EXPECT_TRUE(Contains(Run("first.Transform.SetX(first.CameraComponent, 1)"), "Transform expected, got Camera"));

    // Get-or-add creates nothing else: the animator comes without a sprite when there was none.
    EXPECT_EQ(Run("second:AddSpriteAnimator()"), "");
    EXPECT_NE(second->GetComponent<SpriteAnimator>(), nullptr);
    EXPECT_EQ(second->GetComponent<Sprite>(), nullptr);
}

TEST_F(GameObjectLua, ComponentsWithoutALuaClassAreOpaqueHandles)
{
    ScopedMessageSink streams;
    EXPECT_EQ(Run("assert(first.CloudSwipe == nil)"), "");
    EXPECT_EQ(streams.TakeErrors(), "");

    first->AddComponent<CloudSwipe>();
    // Drops whatever adding the component printed, so that the next check sees only the message
    // from pushing the handle.
    streams.TakeErrors();
    EXPECT_EQ(Run("c = first.CloudSwipe; assert(c ~= nil)"), "");
    // Reading the property still gives a value that is not nil, but writes one error line with the
    // C++ type. The test compares the whole text, so a second line would fail it.
    EXPECT_EQ(streams.TakeErrors(), "Unregistered type pushed to Lua: KestrinEngine::CloudSwipe*\n");
    // The handle has no members, so even Owner raises an error. Scripts can only test such a value
    // for nil.
    EXPECT_NE(Run("return c.Owner"), "");

    streams.TakeErrors();
    EXPECT_EQ(Run("assert(second:AddWindRegion() ~= nil)"), "");
    EXPECT_TRUE(Contains(streams.TakeErrors(), "KestrinEngine::WindRegion*"));
    // The add function does its work although the handle it returns is opaque.
    EXPECT_NE(second->GetComponent<WindRegion>(), nullptr);
}

// Scripts tell a hazard by its KillBox: an object with one reads a handle of the class KillBox, which leads back
// to its owner, and nothing is written to the error stream; an object without one reads nil.
TEST_F(GameObjectLua, AKillBoxIsAHandleOfItsOwnClass)
{
    ScopedMessageSink streams;
    EXPECT_EQ(Run("assert(first.KillBox == nil)"), "");
    first->AddComponent<KillBox>();
    EXPECT_EQ(Run("k = first.KillBox; assert(k ~= nil and k.Owner.Name == 'First')"), "");
    EXPECT_EQ(Run("assert(second:AddKillBox().Owner.ID == second.ID)"), "");
    EXPECT_TRUE(Contains(Run("first.Transform.SetX(first.KillBox, 1)"), "Transform expected, got KillBox"));
    EXPECT_EQ(streams.TakeErrors(), "");
}

TEST_F(GameObjectLua, ConnectTwiceDisconnectOnce)
{
    // Connecting the same function twice makes two subscriptions, so one event raises calls to 2.
    // The first disconnect removes just one of them: the next event gives 3. After the second
    // disconnect the count stays at 3.
    EXPECT_EQ(Run("calls = 0; function f() calls = calls + 1 end"
                  " space:ConnectLogicUpdate(f); space:ConnectLogicUpdate(f)"),
              "");
    const Events::LogicUpdate update{0.5, 1.0, nullptr, nullptr};
    Send(space.get(), update);
    EXPECT_EQ(Number("calls"), 2);
    EXPECT_EQ(Run("space:DisconnectLogicUpdate(f)"), "");
    Send(space.get(), update);
    EXPECT_EQ(Number("calls"), 3);
    EXPECT_EQ(Run("space:DisconnectLogicUpdate(f)"), "");
    Send(space.get(), update);
    EXPECT_EQ(Number("calls"), 3);
}

TEST_F(GameObjectLua, NonFunctionsAndMissingListeners)
{
    ScopedMessageSink streams;
    // Connecting a number is reported as a message, not raised as a Lua error, so the chunk goes
    // on. The listener component is created all the same, but without a subscriber.
    EXPECT_EQ(Run("first:ConnectLogicUpdate(5)"), "");
    EXPECT_EQ(streams.TakeOutput(), "Attempted to subscribe to event something from lua other than a function\n");
    auto* listener = first->GetComponent<Events::EventListener<Events::LogicUpdate>>();
    ASSERT_NE(listener, nullptr);
    EXPECT_EQ(listener->LuaSubscriberCount(), 0u);

    streams.TakeOutput();
    // Disconnecting from an event the object never listened to is silent and must not create a
    // listener.
    EXPECT_EQ(Run("first:DisconnectReset(function() end)"), "");
    EXPECT_EQ(streams.TakeOutput(), "");
    EXPECT_EQ(first->GetComponent<Events::EventListener<Events::Reset>>(), nullptr);

    streams.TakeOutput();
    // This object does have a LogicUpdate listener from the connect above, and here the wrong
    // argument is reported.
    EXPECT_EQ(Run("first:DisconnectLogicUpdate('x')"), "");
    EXPECT_EQ(streams.TakeOutput(), "Attempted to unsubscribe to event something from lua other than a function\n");

    // No listener on the space: ReachCheckpoint sends nothing and makes none.
    EXPECT_EQ(Run("first:ReachCheckpoint(second)"), "");
    EXPECT_EQ(space->GetComponent<Events::EventListener<Events::CheckpointReached>>(), nullptr);
}

TEST_F(GameObjectLua, AFailingHandlerIsRemovedAndTheNextStillRuns)
{
    // The first handler fails on assigning to an event field; the second counts its calls. The
    // order of connection matters, since the test must show that an error does not stop the
    // handlers that follow.
    EXPECT_EQ(Run("later = 0"
                  " space:ConnectLogicUpdate(function(e) e.DeltaTime = 3 end)"
                  " space:ConnectLogicUpdate(function(e) later = later + 1 end)"),
              "");
    const Events::LogicUpdate update{0.25, 1.0, nullptr, nullptr};
    ScopedMessageSink streams;
    Send(space.get(), update);
    const std::string printed = streams.TakeOutput();
    EXPECT_TRUE(Contains(printed, "no member named 'DeltaTime'")) << printed;
    ASSERT_EQ(streams.Messages().size(), 1u);
    EXPECT_EQ(streams.Messages()[0].second, Error);
    EXPECT_EQ(Number("later"), 1);
    // The refused assignment left the C++ event as it was.
    EXPECT_EQ(update.DeltaTime, 0.25);
    Send(space.get(), update);
    // The second event reaches only the surviving handler, so later becomes 2 and one subscriber
    // remains.
    EXPECT_EQ(Number("later"), 2);
    EXPECT_EQ(space->GetComponent<Events::EventListener<Events::LogicUpdate>>()->LuaSubscriberCount(), 1u);
}

TEST_F(GameObjectLua, AwakeRunsOncePerConnection)
{
    // The assert stands before the increment, so woke would stay 0 if DeltaTime were readable on
    // this event. The second SendAwake finds the handler already served.
    EXPECT_EQ(Run("woke = 0; first:ConnectAwake(function(e) assert(e.DeltaTime == nil); woke = woke + 1 end)"), "");
    first->SendAwake();
    first->SendAwake();
    EXPECT_EQ(Number("woke"), 1);
}

TEST_F(GameObjectLua, ScriptComponentsByName)
{
    EXPECT_EQ(Run("assert(first.LuaComponent == nil)"), "");
    // Asking for a script component by name returns nil when there is none, but leaves a
    // LuaComponent on the object. That is why the property is nil before this call and set after
    // it.
    EXPECT_EQ(Run("assert(first:GetComponent('Nothing') == nil)"), "");
    EXPECT_NE(first->GetComponent<LuaComponent>(), nullptr);
    EXPECT_EQ(Run("assert(first.LuaComponent ~= nil)"), "");
}

// Event fields: read as their members, refused on assignment, copies for vectors.
TEST_F(GameObjectLua, EventFieldsReadButCannotBeWritten)
{
    // Handlers copy the fields into a table and the asserts run later, because an error inside a
    // handler would not reach Run's result. Velocity is read twice: writing 99 into the first copy
    // must not show in the second, which still gives 4.
    EXPECT_EQ(Run("seen = {}"
                  " space:ConnectLogicUpdate(function(e) seen.dt = e.dt; seen.delta = e.DeltaTime;"
                  " seen.scale = e.TimeScale; seen.input = e.Input; seen.other = e.Velocity end)"
                  " first:ConnectCollisionStarted(function(e) local v = e.Velocity; v.X = 99;"
                  " seen.owner = e.Owner.Name; seen.with = e.CollidedWith.Name; seen.vx = e.Velocity.X end)"
                  " first:ConnectGrappleStarted(function(e) seen.player = e.Player.Name; seen.gy = e.GrapplePoint.Y;"
                  " seen.caught = e.Object end)"
                  " first:ConnectDestruction(function(e) seen.destroyed = e.destroyed.Name end)"
                  " first:ConnectGenericEvent(function(e) seen.name = e.Name; seen.text = e.StringValue;"
                  " seen.float = e.FloatValue; seen.flag = e.BoolValue; seen.int = e.IntValue end)"
                  " first:ConnectReset(function(e) seen.reset = true; seen.value = e.value end)"),
              "");
    Send(space.get(), Events::LogicUpdate{0.125, 1.0, nullptr, nullptr});
    Send(first, Events::CollisionStarted{first, second, {4, 5, 6}});
    Send(first, Events::GrappleStarted{second, nullptr, {7, 8, 9}});
    Send(first, Events::Destruction{space.get()});
    Send(first, Events::GenericEvent{"step", "left", 0.1f, false, -7});
    Send(first, Events::Reset{3});

    EXPECT_EQ(Run("assert(seen.dt == 0.125 and seen.delta == 0.125 and seen.scale == 1)"), "");
    // A null pointer member and a name the class does not have both read as nil, without an error.
    EXPECT_EQ(Run("assert(seen.input == nil and seen.other == nil)"), "");
    EXPECT_EQ(Run("assert(seen.owner == 'First' and seen.with == 'Second' and seen.vx == 4)"), "");
    EXPECT_EQ(Run("assert(seen.player == 'Second' and seen.gy == 8 and seen.caught == nil)"), "");
    EXPECT_EQ(Run("assert(seen.destroyed == 'Space')"), "");
    EXPECT_EQ(Run("assert(seen.name == 'step' and seen.text == 'left' and seen.flag == false and seen.int == -7)"), "");
    // FloatValue is a float, and Lua holds it as a double: 0.1f widens to 0.10000000149011612,
    // which is not equal to the Lua literal 0.1.
    EXPECT_EQ(Run("assert(seen.float == 0.10000000149011612)"), "");
    // Reset carries 3 in C++, but Lua is not given that member, so it reads as nil.
    EXPECT_EQ(Run("assert(seen.reset == true and seen.value == nil)"), "");

    EXPECT_EQ(Run("assert(type(KestrinEngine.Events.LogicUpdate) == 'table')"), "");
    // Scripts can see the event class as a table but cannot construct an event from it.
    EXPECT_NE(Run("KestrinEngine.Events.LogicUpdate()"), "");
}

TEST_F(GameObjectLua, FieldAssignmentIsRefusedForEveryEventClass)
{
    // try returns a handler that catches the error itself and stores it under a key. The handler
    // thus succeeds, and each message can be examined after the events are sent.
    EXPECT_EQ(
        Run("errors = {}"
            " local function try(key, f) return function(e) local ok, err = pcall(f, e); errors[key] = err end end"
            " first:ConnectCollisionEnded(try('ended', function(e) e.Owner = nil end))"
            " first:ConnectGrappleEnded(try('grapple', function(e) e.Player = nil end))"
            " first:ConnectCheckpointReached(try('checkpoint', function(e) e.Checkpoint = nil end))"
            " first:ConnectGenericEvent(try('generic', function(e) e.BoolValue = true end))"),
        "");
    Send(first, Events::CollisionEnded{first, second});
    Send(first, Events::GrappleEnded{first, second});
    Send(first, Events::CheckpointReached{second});
    Send(first, Events::GenericEvent{"n", "s", 0.5f, false, 1});
    for (const char* key : {"ended", "grapple", "checkpoint", "generic"}) {
        lua_getglobal(L, "errors");
        lua_getfield(L, -1, key);
        const std::string error = lua_isstring(L, -1) ? lua_tostring(L, -1) : "(no error)";
        // Pops the field and the errors table, so each round starts with the same stack height.
        lua_pop(L, 2);
        EXPECT_TRUE(Contains(error, "no member named")) << key << ": " << error;
    }
}

TEST_F(GameObjectLua, CheckpointsThroughTheSpace)
{
    // The 'none' is needed because assigning nil to got[#got + 1] stores nothing: the second event
    // would leave no trace and #got would stay 1.
    EXPECT_EQ(Run("got = {}; space:ConnectCheckpointReached(function(e) got[#got + 1] = e.Checkpoint or 'none' end)"),
              "");
    // ReachCheckpoint is called on First, but the event arrives at its space. A nil checkpoint is
    // allowed and still sends an event.
    EXPECT_EQ(Run("first:ReachCheckpoint(second); first:ReachCheckpoint(nil)"), "");
    EXPECT_EQ(Run("assert(#got == 2 and got[1].Name == 'Second' and got[2] == 'none')"), "");
}

TEST_F(GameObjectLua, LevelLoadArrivesWithoutAClass)
{
    // The event reaches the handler as an opaque handle: it is not nil, yet reading a field raises
    // an error. pcall catches that error, so the handler itself completes.
    EXPECT_EQ(Run("loads = 0; space:ConnectLevelLoad(function(e) assert(e ~= nil); loads = loads + 1;"
                  " assert(not pcall(function() return e.levelName end)) end)"),
              "");
    ScopedMessageSink streams;
    Send(space.get(), Events::LevelLoad("Intro", 1.0f));
    EXPECT_EQ(streams.TakeErrors(), "Unregistered type pushed to Lua: KestrinEngine::Events::LevelLoad const*\n");
    EXPECT_EQ(Number("loads"), 1);
}

} // namespace
