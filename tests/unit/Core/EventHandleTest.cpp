// Events as Lua subscribers receive them: const handles of the event's class, valid during the call only.
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/ScopedMessageSink.h"
#include "Platform/Lua/LuaBinding.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestrinEngine;
using namespace KestrinEngine::Events;

namespace {

// Runs Lua functions as event subscribers and checks what their event argument allows: reading
// bound properties during the call, refusing writes, and raising once the call is over. The
// fixture pairs a Lua state, with GenericEvent bound to it, with a GameObject whose listeners
// receive the scripts through Subscribe. Scripts leave their findings in Lua globals, which Global
// reads back as text after the send.
class EventHandle : public testing::Test {
protected:
    void SetUp() override
    {
        luaL_openlibs(L);
        // The event classes are bound by the engine's binding step; one stands in here.
        Lua::GetGlobalNamespace(L)
            .BeginNamespace("KestrinEngine")
            .BeginNamespace("Events")
            .BeginClass<GenericEvent>("GenericEvent")
            .AddProperty("Name", &GenericEvent::Name)
            .AddProperty("FloatValue", &GenericEvent::FloatValue)
            .AddProperty("BoolValue", &GenericEvent::BoolValue)
            .EndClass()
            .EndNamespace()
            .EndNamespace();
    }
    void TearDown() override
    {
        // The listeners hold Lua references, so the object must go before the state closes. Left
        // to the member destructors, it would outlive the state.
        space.reset();
        lua_close(L);
    }

    void Subscribe(const char* function)
    {
        // The "return" prefix turns the function text into a chunk whose one result is the
        // function, which PopFrom then takes off the stack.
        ASSERT_EQ(luaL_loadstring(L, (std::string("return ") + function).c_str()), 0);
        ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
        space->AddComponent<EventListener<GenericEvent>>()->SubscribeLua(Lua::LuaRef::PopFrom(L));
    }

    std::string Global(const char* name)
    {
        lua_getglobal(L, name);
        std::string text = Lua::ValueText(L, -1);
        lua_pop(L, 1);
        return text;
    }

    lua_State* L = luaL_newstate();
    std::unique_ptr<GameObject> space = std::make_unique<GameObject>("Space");
};

} // namespace

TEST_F(EventHandle, FieldsReadDuringTheCallAndRefuseWrites)
{
    Subscribe("function(event) name = event.Name; value = event.FloatValue; flag = event.BoolValue end");
    const GenericEvent event{"jump", "", 0.1f, false, 3};
    space->GetComponent<EventListener<GenericEvent>>()->Send(&event);
    EXPECT_EQ(Global("name"), "jump");
    // Lua widens 0.1f to a double, which it prints with 14 significant digits, so the text is not
    // "0.1".
    EXPECT_EQ(Global("value"), "0.10000000149012");
    EXPECT_EQ(Global("flag"), "false");

    Subscribe("function(event) event.FloatValue = 2 end");
    ScopedMessageSink streams;
    space->GetComponent<EventListener<GenericEvent>>()->Send(&event);
    const std::string printed = streams.TakeOutput();
    EXPECT_NE(printed.find("no member named 'FloatValue'"), std::string::npos) << printed;
    EXPECT_EQ(event.FloatValue, 0.1f);
    // The failed write unsubscribed its function; the reader from the first Subscribe is the one
    // left.
    EXPECT_EQ(space->GetComponent<EventListener<GenericEvent>>()->LuaSubscriberCount(), 1u);
}

TEST_F(EventHandle, AHandleKeptPastItsCallRaises)
{
    Subscribe("function(event) kept = event end");
    {
        const GenericEvent event{"first", "", 0.5f, true, 1};
        space->GetComponent<EventListener<GenericEvent>>()->Send(&event);
    }
    // A later event may sit at the same address; the kept handle still refuses.
    const GenericEvent later{"second", "", 1.0f, true, 2};
    // This send runs the subscriber again, so kept now holds the handle of later. That object is
    // still alive below, so the refusal comes from the end of the call, not of the event.
    space->GetComponent<EventListener<GenericEvent>>()->Send(&later);
    ASSERT_EQ(luaL_loadstring(L, "local previous = kept; kept = nil; return previous.Name"), 0);
    // The chunk loaded above stays on the stack meanwhile; Subscribe must leave the stack balanced
    // for lua_pcall to find it.
    Subscribe("function(event) end");
    EXPECT_NE(lua_pcall(L, 0, 1, 0), 0);
    const std::string error = Lua::ErrorText(L, -1);
    EXPECT_NE(error.find("event no longer valid"), std::string::npos) << error;
    lua_pop(L, 1);
}

TEST_F(EventHandle, EventsWithoutALuaClassArriveWithoutFields)
{
    space->AddComponent<EventListener<LevelLoad>>()->SubscribeLua(
        (luaL_dostring(
             L, "return function(event) kind = type(event); fields = pcall(function() return event.levelName end) end"),
         Lua::LuaRef::PopFrom(L)));
    const LevelLoad event("Level 2", 1.0f);
    ScopedMessageSink streams;
    // LevelLoad has no binding here. The push reports an error yet still delivers a userdata, and
    // the inner pcall catches the failed field access.
    space->GetComponent<EventListener<LevelLoad>>()->Send(&event);
    EXPECT_EQ(streams.TakeErrors(), "Unregistered type pushed to Lua: KestrinEngine::Events::LevelLoad const*\n");
    EXPECT_EQ(Global("kind"), "userdata");
    EXPECT_EQ(Global("fields"), "false");
}
