// Event listeners: delivery order, changes during a send, exceptions, Lua subscribers, Awake once and the
// depth order of the draw listener.
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/ScopedMessageSink.h"
#include "Core/Transform.h"
#include "Graphics/DrawEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace KestrinEngine;
using namespace KestrinEngine::Events;

namespace {

// A subscriber that logs its name and runs an optional action when it receives an event.
class Probe : public Component {
public:
    // The log is kept by reference, so it must outlive the probe; the tests declare it first.
    Probe(GameObject* owner, std::string name, std::vector<std::string>& log)
        : Component(owner)
        , name_(std::move(name))
        , log_(log)
    {
    }
    // A template, so that one probe class can subscribe to different event types. The name is
    // logged before the action runs, so a call whose action throws still shows in the log.
    template <typename T>
    void On(const T*)
    {
        log_.push_back(name_);
        if (action)
            action();
    }
    // Empty unless a test sets it. Tests set it after construction because the actions usually
    // refer to the listener or to other probes.
    std::function<void()> action;

private:
    std::string name_;
    std::vector<std::string>& log_;
};

// Runs the entries together, so that an order of one-letter names can be compared with a string
// such as "BAC".
std::string Joined(const std::vector<std::string>& log)
{
    std::string joined;
    for (const std::string& entry : log)
        joined += entry;
    return joined;
}

// Owns a Lua state and closes it on destruction. Declare it before the objects whose listeners
// hold references into it, since locals are destroyed in reverse order.
class LuaState {
public:
    LuaState() : state_(luaL_newstate()) { luaL_openlibs(state_); }
    ~LuaState() { lua_close(state_); }
    lua_State* get() const { return state_; }

    // Runs the chunk and returns its result as a reference.
    Lua::LuaRef Eval(const std::string& chunk) const
    {
        // The chunk has to be an expression, as "return " is put in front of it. On failure the
        // error message is on the stack instead of the result, and it is what the expectation
        // prints.
        EXPECT_EQ(luaL_dostring(state_, ("return " + chunk).c_str()), 0) << lua_tostring(state_, -1);
        return Lua::LuaRef::PopFrom(state_);
    }
    std::string Global(const char* name) const
    {
        // A global that was never set reads as "nil", which the tests use to show that a function
        // was not called.
        lua_getglobal(state_, name);
        std::string value = Lua::ValueText(state_, -1);
        lua_pop(state_, 1);
        return value;
    }

private:
    lua_State* state_;
};

} // namespace

// Each case sends twice through the same listener: the first log shows how a change affects the
// running send, the second shows the list it left behind.
TEST(EventListener, MemberCallbacksInOrderAndChangesDuringTheSend)
{
    struct Case {
        const char* name;
        // Called once, after A, B and C are connected in that order and before the first send. It
        // changes the list at once or gives a probe an action that will do so.
        std::function<void(EventListener<LogicUpdate>&, Probe& a, Probe& b, Probe& c)> arrange;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const Case cases[] = {
        {"subscription order", [](auto&, Probe&, Probe&, Probe&) {}, {"A", "B", "C"}, {"A", "B", "C"}},
        {"connected twice",
         [](auto& l, Probe&, Probe&, Probe& c) { l.Connect(&c, &Probe::On<LogicUpdate>); },
         {"A", "B", "C", "C"},
         {"A", "B", "C", "C"}},
        {"A disconnects B: C takes B's place and is called",
         [](auto& l, Probe& a, Probe& b, Probe&) { a.action = [&l, &b] { l.Disconnect(&b); }; },
         {"A", "C"},
         {"A", "C"}},
        {"B disconnects A: C takes A's passed place",
         [](auto& l, Probe& a, Probe& b, Probe&) {
             // The list is A, B, C and the send stands at index 1. Disconnecting A moves C into
             // index 0, giving C, B, so the send goes on to index 2, finds the end and misses C.
             // The next send calls C, then B.
             b.action = [&l, &a, &b] {
                 l.Disconnect(&a);
                 // The action runs once, so the second send shows the list as the first one left
                 // it.
                 b.action = {};
             };
         },
         {"A", "B"},
         {"C", "B"}},
        {"connected during the send is called in it",
         [](auto& l, Probe& a, Probe&, Probe& c) {
             // Connect appends at the end, which the running send has not reached, so C's new
             // entry is called in the same send.
             a.action = [&l, &a, &c] {
                 l.Connect(&c, &Probe::On<LogicUpdate>);
                 // Without this the second send would append C again and log five names instead of
                 // four.
                 a.action = {};
             };
         },
         {"A", "B", "C", "C"},
         {"A", "B", "C", "C"}},
        {"disconnecting a stranger changes nothing",
         [](auto& l, Probe&, Probe&, Probe&) { l.Disconnect(nullptr); },
         {"A", "B", "C"},
         {"A", "B", "C"}},
    };
    for (const Case& c : cases) {
        // A fresh object, log and listener for each case, so no subscriptions carry over.
        GameObject space("Space");
        std::vector<std::string> log;
        Probe a(&space, "A", log), b(&space, "B", log), probeC(&space, "C", log);
        auto* listener = space.AddComponent<EventListener<LogicUpdate>>();
        for (Probe* probe : {&a, &b, &probeC})
            listener->Connect(probe, &Probe::On<LogicUpdate>);
        c.arrange(*listener, a, b, probeC);
        const LogicUpdate event{0.01, 1.0, nullptr, nullptr};
        listener->Send(&event);
        EXPECT_EQ(log, c.first) << c.name;
        // The second comparison must see the names of the second send alone.
        log.clear();
        listener->Send(&event);
        EXPECT_EQ(log, c.second) << c.name << " (next send)";
    }
}

// A throwing member callback is not caught by Send. A is first, so neither B nor the Lua function
// gets the event.
TEST(EventListener, ExceptionLeavesTheSend)
{
    LuaState lua; // outlives the listeners, which release their references
    GameObject space("Space");
    std::vector<std::string> log;
    Probe a(&space, "A", log), b(&space, "B", log);
    a.action = [] { throw std::runtime_error("handler failed"); };
    auto* listener = space.AddComponent<EventListener<Reset>>();
    listener->Connect(&a, &Probe::On<Reset>);
    listener->Connect(&b, &Probe::On<Reset>);
    listener->SubscribeLua(lua.Eval("function() called = true end"));
    const Reset event{1};
    EXPECT_THROW(listener->Send(&event), std::runtime_error);
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(lua.Global("called"), "nil");
}

// A Lua function that fails is reported as the other script errors are (an error message, which the console
// shows in red and writes to the log), naming the object and the error; it is unsubscribed, and the functions
// after it still receive the event.
TEST(EventListener, FailingLuaFunctionIsReportedAndUnsubscribed)
{
    // The failure is a Lua statement placed in the handler's body; the message is a part of the
    // report it must lead to.
    struct Case {
        const char* failure;
        const char* message;
    };
    // Level 0 keeps Lua from putting a position in front of the message. A table or nil as error
    // value has no text, so the report names its type, while the number 42 is turned into text.
    // The last case is raised by Lua itself, with a position and more detail, so just the stable
    // part is compared.
    const Case cases[] = {
        {"error('first fails', 0)", "first fails"},         {"error({})", "(error object is a table value)"},
        {"error(nil)", "(error object is a nil value)"},    {"error(42, 0)", "42"},
        {"local x = nil; x.field = 1", "attempt to index"},
    };
    for (const Case& c : cases) {
        LuaState lua; // outlives the listeners, which release their references
        // The failure is part of the object's name, so a report points to its case and differs
        // from those of the other cases.
        GameObject space(std::string("Space of ") + c.failure);
        auto* listener = space.AddComponent<EventListener<Reset>>();
        listener->SubscribeLua(lua.Eval(std::string("function(event) ") + c.failure + " end"));
        // Subscribed after the failing function, so its counter shows whether the send went on
        // past the failure.
        listener->SubscribeLua(lua.Eval("function(event) second = (second or 0) + 1 end"));
        const Reset event{7};
        ScopedMessageSink streams;
        listener->Send(&event);
        const auto messages = streams.Messages();
        ASSERT_EQ(messages.size(), 1u) << c.failure;
        EXPECT_EQ(messages[0].second, Error);
        // Searching backwards from position 0 can match at the start alone, so this is a prefix
        // test.
        EXPECT_EQ(messages[0].first.rfind("Lua error in an event handler on \"Space of ", 0), 0u) << messages[0].first;
        EXPECT_NE(messages[0].first.find(c.message), std::string::npos) << messages[0].first;
        EXPECT_EQ(lua.Global("second"), "1") << "the functions after the failing one still receive the event";
        EXPECT_EQ(listener->LuaSubscriberCount(), 1u);
        // The failing function is gone by now, so this send raises the counter from 1 to 2.
        listener->Send(&event);
        EXPECT_EQ(lua.Global("second"), "2");
        EXPECT_EQ(lua_gettop(lua.get()), 0) << "the stack is left clean";
    }
}

// A handler that fails on every frame (a script that connects it again each time) is reported once; another
// error, or the same error on another object, is reported again.
TEST(EventListener, EachDistinctHandlerErrorIsReportedOnce)
{
    LuaState lua; // outlives the listeners, which release their references
    GameObject level("Level of repeated failures"), other("Other level of repeated failures");
    auto* listener = level.AddComponent<EventListener<Reset>>();
    auto* otherListener = other.AddComponent<EventListener<Reset>>();
    const Lua::LuaRef failing = lua.Eval("function(event) error('fails every frame', 0) end");
    const Lua::LuaRef otherFailing = lua.Eval("function(event) error('fails otherwise', 0) end");
    ScopedMessageSink streams;
    const Reset event{1};
    // Each failure unsubscribes the function, so it is subscribed again before every send. Five
    // failures leave one message.
    for (int frame = 0; frame < 5; ++frame) {
        listener->SubscribeLua(failing);
        listener->Send(&event);
    }
    ASSERT_EQ(streams.Messages().size(), 1u);
    // The two ways to differ: the same object with another error text, and another object with the
    // same error text.
    listener->SubscribeLua(otherFailing);
    otherListener->SubscribeLua(failing);
    listener->Send(&event);
    otherListener->Send(&event);
    const auto messages = streams.Messages();
    // Messages leaves what it returns in the sink, so the first report is still counted: 1 + 1 +
    // 1.
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[1].first.find("fails otherwise"), std::string::npos) << messages[1].first;
    EXPECT_NE(messages[2].first.find("Other level"), std::string::npos) << messages[2].first;
}

// Disconnecting from a long list takes no search, and leaves the list in the order the short list's rule
// gives: the component's first entry goes and the last entry takes its place. A model list that follows the
// rule by searching is compared with the listener's calls after each of many disconnects and connects.
TEST(EventListener, ALongListKeepsTheOrderOfTheDisconnectRule)
{
    GameObject space("Space");
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Probe>> probes;
    // Each probe is named after its index, so log entries and model entries compare directly.
    for (int i = 0; i < 300; ++i)
        probes.push_back(std::make_unique<Probe>(&space, std::to_string(i), log));
    auto* listener = space.AddComponent<EventListener<LogicUpdate>>();
    std::vector<std::string> model;
    const auto connect = [&](int i) {
        listener->Connect(probes[i].get(), &Probe::On<LogicUpdate>);
        model.push_back(std::to_string(i));
    };
    // Applies the same change to the listener and the model. With 0, 1, 2, 3, disconnecting 1 puts
    // 3 in its place and gives 0, 3, 2. If no entry is left, both must stay as they are.
    const auto disconnect = [&](int i) {
        listener->Disconnect(probes[i].get());
        const auto first = std::find(model.begin(), model.end(), std::to_string(i));
        if (first == model.end())
            return;
        *first = model.back();
        model.pop_back();
    };
    for (int i = 0; i < 300; ++i)
        connect(i);
    // The 43 multiples of 7 get a second entry at the end, 343 in all. Disconnecting one of them
    // must take the earlier entry and keep the other.
    for (int i = 0; i < 300; i += 7)
        connect(i); // connected twice
    // A fixed start makes the sequence of picks the same in every run, so a failing round can be
    // repeated.
    unsigned step = 12345;
    const LogicUpdate event{0.01, 1.0, nullptr, nullptr};
    for (int round = 0; round < 400; ++round) {
        // A linear congruential step; unsigned overflow wraps by definition. The low bits of such
        // a generator repeat after few steps, so the index is taken from the bits above 16.
        step = step * 1103515245u + 12345u;
        const int i = static_cast<int>((step >> 16) % 300);
        // One round in three connects and two disconnect, so the list shrinks over time and some
        // disconnects meet a probe with no entry left.
        if (round % 3 == 2)
            connect(i);
        else
            disconnect(i);
        // The orders are compared at rounds 0, 50 and so on to 350, and after the last one. A
        // mismatch stops the test, as later rounds would only repeat it.
        if (round % 50 == 0 || round == 399) {
            log.clear();
            listener->Send(&event);
            ASSERT_EQ(log, model) << "after round " << round;
        }
    }
}

TEST(EventListener, LuaSubscriptionChecksAndEquality)
{
    LuaState lua; // outlives the listeners, which release their references
    GameObject space("Space");
    auto* listener = space.AddComponent<EventListener<Reset>>();
    ScopedMessageSink streams;
    // Neither a number nor a reference without a value is accepted: each prints one line, and
    // nothing is stored.
    listener->SubscribeLua(lua.Eval("5"));
    listener->SubscribeLua(Lua::LuaRef(lua.get()));
    EXPECT_EQ(streams.TakeOutput(), "Attempted to subscribe to event something from lua other than a function\n"
                                    "Attempted to subscribe to event something from lua other than a function\n");
    EXPECT_EQ(listener->LuaSubscriberCount(), 0u);

    Lua::LuaRef count = lua.Eval("function(event) n = (n or 0) + 1 end");
    // Subscribing the same function twice makes two entries, and one send calls it twice.
    listener->SubscribeLua(count);
    listener->SubscribeLua(count);
    streams.TakeOutput();
    // Another function, never subscribed: unlike a value that is no function, it is passed over
    // without a message.
    listener->UnsubscribeLua(lua.Eval("function() end"));
    EXPECT_EQ(streams.TakeOutput(), "");
    streams.TakeOutput();
    listener->UnsubscribeLua(Lua::LuaRef(lua.get()));
    EXPECT_EQ(streams.TakeOutput(), "Attempted to unsubscribe to event something from lua other than a function\n");
    const Reset event{0};
    listener->Send(&event);
    EXPECT_EQ(lua.Global("n"), "2");
    // Removes one of the two entries, so the next send raises n from 2 to 3, not to 4.
    listener->UnsubscribeLua(count);
    listener->Send(&event);
    EXPECT_EQ(lua.Global("n"), "3");
}

// Lua sees an event as userdata even where no class is bound for it here, and a null event as nil.
TEST(EventListener, LuaEventArgument)
{
    LuaState lua; // outlives the listeners, which release their references
    GameObject space("Space");
    auto* listener = space.AddComponent<EventListener<Reset>>();
    listener->SubscribeLua(lua.Eval("function(event) kind = type(event) end"));
    const Reset event{0};
    listener->Send(&event);
    EXPECT_EQ(lua.Global("kind"), "userdata");
    listener->Send(nullptr);
    EXPECT_EQ(lua.Global("kind"), "nil");
}

// Makes a global Lua function that subscribes (or unsubscribes) its argument on the listener.
template <bool Subscribe>
void SetListenerFunction(lua_State* state, EventListener<Reset>* listener, const char* name)
{
    // The closure carries the bare listener pointer and does not keep the listener alive, so the
    // Lua function may be called only while the listener exists.
    lua_pushlightuserdata(state, listener);
    lua_pushcclosure(
        state,
        [](lua_State* lua) {
            // A lambda must be without captures to serve as a Lua C function, so the listener
            // comes from the upvalue.
            auto* self = static_cast<EventListener<Reset>*>(lua_touserdata(lua, lua_upvalueindex(1)));
            // Both calls take the argument at stack index 1. Function references compare by Lua
            // identity, so passing the global C finds the entry made from C.
            if (Subscribe)
                self->SubscribeLua(Lua::LuaRef(lua, 1));
            else
                self->UnsubscribeLua(Lua::LuaRef(lua, 1));
            return 0;
        },
        1);
    lua_setglobal(state, name);
}

// The Lua list follows other rules during a send than the member callbacks do: a removal makes no
// later function miss its turn, and an added function waits for the next send.
TEST(EventListener, LuaListChangedDuringItsOwnSend)
{
    // Each function logs its letter; "B" can unsubscribe "C", and subscribe "D", while the send runs.
    struct Case {
        const char* name;
        const char* actionOfB;
        std::string first;
        std::string second;
    };
    // In the second case, removing A while B runs still lets C be called, giving ABC. Afterwards
    // C, the last entry, stands in A's place, so the next send gives CB.
    const Case cases[] = {
        {"B unsubscribes C before its turn", "listener_unsubscribe(C)", "AB", "AB"},
        {"B unsubscribes A, already called", "listener_unsubscribe(A)", "ABC", "CB"},
        {"B unsubscribes itself", "listener_unsubscribe(B)", "ABC", "AC"},
        {"B subscribes D: first called by the next send", "listener_subscribe(D)", "ABC", "ABCD"},
    };
    for (const Case& c : cases) {
        LuaState lua; // outlives the listeners, which release their references
        GameObject space("Space");
        auto* listener = space.AddComponent<EventListener<Reset>>();
        SetListenerFunction<false>(lua.get(), listener, "listener_unsubscribe");
        SetListenerFunction<true>(lua.get(), listener, "listener_subscribe");
        // B acts only while once is false. Without that, the last case would subscribe another D
        // in every send.
        ASSERT_EQ(luaL_dostring(lua.get(), (std::string("log = ''; once = false\n"
                                                        "A = function() log = log .. 'A' end\n"
                                                        "C = function() log = log .. 'C' end\n"
                                                        "D = function() log = log .. 'D' end\n"
                                                        "B = function() log = log .. 'B'\n"
                                                        "  if not once then once = true; ") +
                                            c.actionOfB + " end end")
                                               .c_str()),
                  0);
        // D is defined but left out here, so it can be called only if B subscribes it.
        for (const char* name : {"A", "B", "C"}) {
            lua_getglobal(lua.get(), name);
            listener->SubscribeLua(Lua::LuaRef::PopFrom(lua.get()));
        }
        const Reset event{0};
        listener->Send(&event);
        EXPECT_EQ(lua.Global("log"), c.first) << c.name;
        // Clears the letters but leaves once set, so B changes nothing in the second send.
        luaL_dostring(lua.get(), "log = ''");
        listener->Send(&event);
        EXPECT_EQ(lua.Global("log"), c.second) << c.name << " (next send)";
    }
}

// After an Awake send that succeeds, the listener drops its member and Lua subscriptions, so a
// second SendAwake finds nobody.
TEST(EventListener, AwakeDeliversOnce)
{
    LuaState lua; // outlives the listeners, which release their references
    GameObject object("object");
    std::vector<std::string> log;
    Probe a(&object, "A", log), late(&object, "late", log);
    auto* listener = object.AddComponent<EventListener<Awake>>();
    listener->Connect(&a, &Probe::On<Awake>);
    // In contrast to LogicUpdate, a subscriber added during the Awake send is not called in it;
    // its entry is dropped with the rest.
    a.action = [&] { listener->Connect(&late, &Probe::On<Awake>); };
    listener->SubscribeLua(lua.Eval("function() woken = (woken or 0) + 1 end"));
    object.SendAwake();
    object.SendAwake();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    EXPECT_EQ(lua.Global("woken"), "1");
    EXPECT_EQ(listener->SubscriberCount(), 0u);
    EXPECT_EQ(listener->LuaSubscriberCount(), 0u);
}

// An exception leaves Awake undelivered, so the subscriptions stay and a later SendAwake tries
// again.
TEST(EventListener, AwakeExceptionKeepsTheSubscriptions)
{
    GameObject object("object");
    std::vector<std::string> log;
    Probe a(&object, "A", log);
    bool fail = true;
    // The flag is captured by reference, so clearing it below lets the second attempt succeed.
    a.action = [&] {
        if (fail)
            throw std::runtime_error("not yet");
    };
    auto* listener = object.AddComponent<EventListener<Awake>>();
    listener->Connect(&a, &Probe::On<Awake>);
    EXPECT_THROW(object.SendAwake(), std::runtime_error);
    fail = false;
    object.SendAwake();
    // The first A was logged just before the throw, the second comes from the repeated send.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "A"}));
}

TEST(EventListener, DrawGoesInDepthOrder)
{
    struct Case {
        const char* name;
        std::vector<float> depths; // of A, B, C... in subscription order
        // Runs between the two sends, to move objects. It may be null.
        std::function<void(std::vector<GameObject*>&)> between;
        std::string first;
        std::string second;
    };
    // Lower z draws first: 0, -5, 3 gives B, A, C, and moving C to -10 gives C, B, A. With 0, 2, 0
    // the newer C goes before A. When B then moves to 0 as well it stays behind them, because
    // equal depths keep the order of the last sort and newest first holds for new entries alone.
    const Case cases[] = {
        {"ascending z", {0, -5, 3}, nullptr, "BAC", "BAC"},
        {"equal z: newest first, then kept", {1, 1, 1}, nullptr, "CBA", "CBA"},
        {"moved object takes its new place",
         {0, -5, 3},
         [](std::vector<GameObject*>& objects) { objects[2]->GetComponent<Transform>()->SetZ(-10); },
         "BAC",
         "CBA"},
        {"moved to an equal z keeps the earlier order",
         {0, 2, 0},
         [](std::vector<GameObject*>& objects) { objects[1]->GetComponent<Transform>()->SetZ(0); },
         "CAB",
         "CAB"},
    };
    for (const Case& c : cases) {
        GameObject space("Space");
        std::vector<std::string> log;
        std::vector<GameObject*> objects;
        std::vector<std::unique_ptr<Probe>> probes;
        auto* listener = space.AddComponent<EventListener<Draw>>();
        for (std::size_t i = 0; i < c.depths.size(); ++i) {
            GameObject* object = space.AddChild(new GameObject("object"));
            // The depth is that of the probe's owner, so each probe gets an object of its own.
            object->GetComponent<Transform>()->SetZ(c.depths[i]);
            objects.push_back(object);
            probes.push_back(std::make_unique<Probe>(object, std::string(1, char('A' + i)), log));
            listener->Connect(probes.back().get(), &Probe::On<Draw>);
        }
        const Draw event{nullptr, 0.0, 1.0};
        listener->Send(&event);
        EXPECT_EQ(Joined(log), c.first) << c.name;
        // Calling an empty std::function would throw.
        if (c.between)
            c.between(objects);
        log.clear();
        listener->Send(&event);
        EXPECT_EQ(Joined(log), c.second) << c.name << " (next send)";
    }
}

// The running entry takes out itself and one still to come. The send must then neither call A nor
// trip over the shortened list, and the next send finds nobody.
TEST(EventListener, DrawDisconnectDuringTheSendIsSafe)
{
    GameObject space("Space");
    std::vector<std::string> log;
    Probe a(&space, "A", log), b(&space, "B", log);
    auto* listener = space.AddComponent<EventListener<Draw>>();
    listener->Connect(&a, &Probe::On<Draw>);
    listener->Connect(&b, &Probe::On<Draw>);
    // Equal depths: B, the newer, goes first and takes both entries out, A before its turn.
    b.action = [&] {
        listener->Disconnect(&a);
        listener->Disconnect(&b);
    };
    const Draw event{nullptr, 0.0, 1.0};
    listener->Send(&event);
    EXPECT_EQ(listener->SubscriberCount(), 0u);
    listener->Send(&event);
    EXPECT_EQ(log, (std::vector<std::string>{"B"}));
}

// A long draw list, whose disconnects take no search: each disconnect takes exactly its component's entry,
// also during a send and for a component connected twice, and the rest keep their depth order.
TEST(EventListener, ALongDrawListLosesExactlyTheDisconnectedEntries)
{
    GameObject space("Space");
    std::vector<std::string> log;
    std::vector<std::unique_ptr<Probe>> probes;
    auto* listener = space.AddComponent<EventListener<Draw>>();
    for (int i = 0; i < 100; ++i) {
        GameObject* object = space.AddChild(new GameObject("object"));
        // Depth rises with the index, so the expected drawing order is the numeric order of the
        // names.
        object->GetComponent<Transform>()->SetZ(static_cast<float>(i));
        probes.push_back(std::make_unique<Probe>(object, std::to_string(i), log));
        listener->Connect(probes.back().get(), &Probe::On<Draw>);
    }
    listener->Connect(probes[50].get(), &Probe::On<Draw>); // twice
    // Odd ones go, 3 of them while the send runs (after 10 has drawn), and one entry of 50.
    for (int i = 1; i < 100; i += 2)
        if (i != 11 && i != 13 && i != 99)
            listener->Disconnect(probes[i].get());
    // Of 101 entries, 47 odd ones are gone and now one of the two for 50, which leaves 53.
    listener->Disconnect(probes[50].get());
    // Probe 10 draws before 11, 13 and 99, so all three lose their entries before their turn and
    // must not appear in this send's log.
    probes[10]->action = [&] {
        for (int i : {11, 13, 99})
            listener->Disconnect(probes[i].get());
        probes[10]->action = {};
    };
    const Draw event{nullptr, 0.0, 1.0};
    listener->Send(&event);
    std::vector<std::string> expected;
    for (int i = 0; i < 100; i += 2)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(log, expected);
    // The three removed during the send bring 53 down to 50: the even numbers, once each.
    EXPECT_EQ(listener->SubscriberCount(), 50u);
    listener->Disconnect(probes[50].get());
    listener->Disconnect(probes[50].get()); // no entry left: nothing happens
    log.clear();
    listener->Send(&event);
    expected.erase(std::find(expected.begin(), expected.end(), "50"));
    EXPECT_EQ(log, expected);
}

TEST(EventListener, DrawRunsTheCheckAfterEveryCall)
{
    // Static, so that the hook's lambda can use it without a capture.
    static int checks = 0;
    GameObject space("Space");
    std::vector<std::string> log;
    Probe a(&space, "A", log), b(&space, "B", log);
    auto* listener = space.AddComponent<EventListener<Draw>>();
    listener->Connect(&a, &Probe::On<Draw>);
    listener->Connect(&b, &Probe::On<Draw>);
    // The hook belongs to the class, not to one listener, so it is cleared after the send to keep
    // it from running in other tests.
    EventListener<Draw>::afterDrawCheck = [](const char*, int) { ++checks; };
    const Draw event{nullptr, 0.0, 1.0};
    listener->Send(&event);
    EventListener<Draw>::afterDrawCheck = nullptr;
    // Once for each of the two subscribers, not once for the send.
    EXPECT_EQ(checks, 2);
}

TEST(EventListener, DrawGathersFromOpenToCloseAndFlushesBeforeSubscribersThatDrawThemselves)
{
    // The hooks below have no captures, so they reach the test's log through this static pointer.
    // Probes and hooks write to the same log, which shows how their calls interleave.
    static std::vector<std::string>* trace = nullptr;
    std::vector<std::string> log;
    trace = &log;
    GameObject space("Space");
    std::vector<std::unique_ptr<GameObject>> owners;
    std::vector<std::unique_ptr<Probe>> probes;
    auto* listener = space.AddComponent<EventListener<Draw>>();
    // Depth order A, B, C, D; C draws on its own, the others gather.
    for (const auto& [name, gathers] :
         std::vector<std::pair<std::string, bool>>{{"A", true}, {"B", true}, {"C", false}, {"D", true}}) {
        owners.push_back(std::make_unique<GameObject>(name));
        // The size after the push gives depths 1 to 4, so the drawing order is that of the list
        // above.
        owners.back()->GetComponent<Transform>()->SetZ(static_cast<float>(owners.size()));
        probes.push_back(std::make_unique<Probe>(owners.back().get(), name, log));
        listener->Connect<&Probe::On<Draw>>(probes.back().get(), gathers);
    }
    // The hooks are shared by the Draw listeners, so the previous ones are put back after the
    // send.
    const auto saved = EventListener<Draw>::gathering;
    EventListener<Draw>::gathering = {[] { trace->push_back("open "); }, [] { trace->push_back(" flush "); },
                                      [] { trace->push_back(" close"); }};
    const Draw event{nullptr, 0.0, 1.0};
    listener->Send(&event);
    EventListener<Draw>::gathering = saved;
    // A and B gather after the opening. C draws on its own, so what they gathered is flushed
    // before C is called and stays beneath it. D gathers again and needs no flush, as the close
    // ends the send.
    EXPECT_EQ(Joined(log), "open AB flush CD close");
}

// Sending to an object without a matching listener does nothing, and must not add one as a side
// effect.
TEST(EventListener, EventsWithoutListenerReachNobody)
{
    GameObject space("Space");
    const KeyDown key{32, nullptr};
    SendEvent(&space, key);
    EXPECT_EQ(space.GetComponentById(TypeId<EventListener<KeyDown>>::id), nullptr);
    const LogicUpdate update{0, 1, nullptr, nullptr};
    SendEvent(&space, update);
    EXPECT_EQ(space.GetComponent<EventListener<LogicUpdate>>(), nullptr) << "senders never create listeners";
    // A null object is accepted too, and the event goes nowhere.
    SendEvent<LogicUpdate>(nullptr, update);
}

// Both forms of Connect put entries in one list and follow the same disconnect rule, whichever
// form made the entry.
TEST(EventListener, HandlerAsTemplateArgumentBehavesAlike)
{
    GameObject space("Space");
    std::vector<std::string> log;
    Probe a(&space, "A", log), b(&space, "B", log);
    // A removes itself while index 0 is being called, so B moves into that place and is passed
    // over in the first send.
    a.action = [&] {
        auto* listener = space.GetComponent<EventListener<LogicUpdate>>();
        listener->Disconnect(&a);
    };
    auto* listener = space.AddComponent<EventListener<LogicUpdate>>();
    listener->Connect<&Probe::On<LogicUpdate>>(&a);
    listener->Connect(&b, &Probe::On<LogicUpdate>);
    auto* draw = space.AddComponent<EventListener<Draw>>();
    draw->Connect<&Probe::On<Draw>>(&b);
    const LogicUpdate update{0, 1, nullptr, nullptr};
    listener->Send(&update);
    listener->Send(&update);
    const Draw frame{nullptr, 0, 1};
    draw->Send(&frame);
    // One name from each send: A from the first update, B from the second, and B again from the
    // draw.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "B"}));
}
