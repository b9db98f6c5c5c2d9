// The binding layer on a bare Lua state: property rules, argument checks, handles, value copies, errors.
#include "Platform/LuaBinding.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace KestrinEngine;

namespace {

// The class that the scripts work on. It offers plain fields, getters by value and by const
// reference, a setter, and methods that take or return pointers, so that one object can exercise
// the different rules. The expected numbers in the tests rest on these defaults.
struct Thing {
    virtual ~Thing() = default;
    int id = 7;
    float weight = 1.5f;
    Thing* next = nullptr;
    glm::vec3 position{1, 2, 3};
    glm::vec2 size{4, 5};
    std::string name = "thing";

    glm::vec3 GetPosition() const { return position; }
    void SetPosition(const glm::vec3& value) { position = value; }
    const glm::vec2& GetSize() const { return size; }
    // Hands out the member itself, which lets Lua change `size` after the call has returned.
    glm::vec2& Grow(glm::vec2 by)
    {
        size += by;
        return size;
    }
    int Add(int a, int b) const { return a + b; }
    void Rename(std::string value) { name = std::move(value); }
    // Substitutes "(null)" for a null pointer, since building a std::string from null is undefined
    // behaviour.
    std::string Describe(const char* prefix) const { return std::string(prefix ? prefix : "(null)") + name; }
    bool Flag(bool value) { return value; }
    Thing* Next() { return next; }
    void Link(Thing* other) { next = other; }
    void Fail() { throw std::runtime_error("thing broke"); }
};

// Registered as derived from Thing; Power comes from here and ID from the base.
struct Special : Thing {
    int power = 3;
};

struct Hidden {};

// Serves as a getter although it is no member: the object arrives as the argument. It ignores the
// object and returns 42.
int ThingCount(const Thing*) { return 42; }

// Checks the end of a message, which leaves room for the position Lua may write in front. The size
// test guards the unsigned subtraction that follows it.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Twice(int value) { return value * 2; }

// Opens a state and registers the classes before each test, and closes the state afterwards, so
// the tests don't depend on their order.
class LuaBinding : public testing::Test {
protected:
    void SetUp() override
    {
        L = luaL_newstate();
        luaL_openlibs(L);
        // The Begin and End calls nest, and the chain continues on whatever the last End returned.
        // Special can only derive from Thing because Thing was registered just before. Size, Count
        // and Length have a getter alone, and Weight is bound with false, so scripts can read
        // these four but not assign them.
        Lua::GetGlobalNamespace(L)
            .BeginNamespace("KestrinEngine")
            .BeginClass<glm::vec2>("Vector2")
            .AddConstructor<float, float>()
            .AddProperty("X", &glm::vec2::x)
            .AddProperty("Y", &glm::vec2::y)
            .AddProperty("Length", +[](const glm::vec2*) { return 2; })
            .EndClass()
            .BeginClass<glm::vec3>("Vector3")
            .AddConstructor<float, float, float>()
            .AddProperty("X", &glm::vec3::x)
            .AddProperty("Y", &glm::vec3::y)
            .AddProperty("Z", &glm::vec3::z)
            .EndClass()
            .BeginClass<Thing>("Thing")
            .AddProperty("ID", &Thing::id)
            .AddProperty("Weight", &Thing::weight, false)
            .AddProperty("Position", &Thing::GetPosition, &Thing::SetPosition)
            .AddProperty("Size", &Thing::GetSize)
            .AddProperty("Name", &Thing::name)
            .AddProperty("Count", &ThingCount)
            .AddFunction("Grow", &Thing::Grow)
            .AddFunction("Add", &Thing::Add)
            .AddFunction("Rename", &Thing::Rename)
            .AddFunction("Describe", &Thing::Describe)
            .AddFunction("Flag", &Thing::Flag)
            .AddFunction("Next", &Thing::Next)
            .AddFunction("Link", &Thing::Link)
            .AddFunction("Fail", &Thing::Fail)
            .AddStaticFunction("Twice", &Twice)
            .EndClass()
            .DeriveClass<Special, Thing>("Special")
            .AddProperty("Power", &Special::power)
            .EndClass()
            .EndNamespace();
    }
    void TearDown() override { lua_close(L); }

    // Runs a chunk; returns "" on success or the error text.
    std::string Run(const std::string& code)
    {
        // Loading and calling share one error path, since both leave their error value on top of
        // the stack. If loading fails, the call is skipped.
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            // Copies the text first and pops afterwards; the string inside Lua isn't guaranteed to
            // live on once popped.
            std::string text = Lua::ValueText(L, -1);
            lua_pop(L, 1);
            return text;
        }
        return "";
    }

    // The static type of `value` picks the Stack specialisation, so const Thing* and Thing* give
    // handles with different rights.
    template <class T>
    void SetGlobal(const char* name, T value)
    {
        Lua::Stack<T>::Push(L, value);
        lua_setglobal(L, name);
    }

    // Wraps the expression in an assignment to the global `result` and reads that back. An error
    // is recorded as a test failure but doesn't stop the function, which then returns whatever
    // `result` holds, or 0 if that is no number.
    double Number(const char* expression)
    {
        EXPECT_EQ(Run(std::string("result = ") + expression), "");
        lua_getglobal(L, "result");
        const double value = lua_tonumber(L, -1);
        lua_pop(L, 1);
        return value;
    }

    lua_State* L = nullptr;
};

} // namespace

TEST_F(LuaBinding, PropertyReadAndWriteRules)
{
    Thing thing;
    SetGlobal("thing", &thing);
    // A second handle to the same object, const this time: it must see the 9 written through
    // `thing`, but may not write itself.
    SetGlobal("constThing", static_cast<const Thing*>(&thing));
    EXPECT_EQ(Number("thing.ID"), 7);
    EXPECT_EQ(Run("thing.ID = 9"), "");
    EXPECT_EQ(thing.id, 9);
    EXPECT_EQ(Number("thing.Weight"), 1.5);
    EXPECT_EQ(Number("thing.Count"), 42);
    EXPECT_EQ(Number("constThing.ID"), 9);
    EXPECT_EQ(Run("assert(constThing.Rename == nil)"), ""); // the const table holds const methods only
    EXPECT_EQ(Run("assert(thing.Unknown == nil)"), "");

    struct Case {
        const char* code;
        const char* error;
    };
    // The names cover each way in which a member can be unwritable. Assigning Size to itself rules
    // out a type error as the cause. The last two rows address a namespace and a class table,
    // which word the refusal differently from an object.
    const Case refused[] = {
        {"thing.Weight = 2", "no member named 'Weight'"},    // read-only data member
        {"thing.Size = thing.Size", "no member named 'Size'"}, // getter without setter
        {"thing.Add = 1", "no member named 'Add'"},          // a function
        {"thing.Unknown = 1", "no member named 'Unknown'"},  // a name the class lacks
        {"constThing.ID = 1", "no member named 'ID'"},       // any field of a const handle
        {"KestrinEngine.Vector2(1, 2).Length = 3", "no member named 'Length'"},
        {"KestrinEngine.Nothing = 1", "no writable variable 'Nothing'"},
        {"KestrinEngine.Thing.Nothing = 1", "no writable variable 'Nothing'"},
    };
    for (const Case& c : refused)
        EXPECT_TRUE(EndsWith(Run(c.code), c.error)) << c.code;
    // Confirms that the refused assignments changed nothing: ID keeps the 9 from above and Weight
    // its default.
    EXPECT_EQ(thing.id, 9);
    EXPECT_EQ(thing.weight, 1.5f);
}

TEST_F(LuaBinding, ArgumentRules)
{
    Thing thing;
    Special special;
    SetGlobal("thing", &thing);
    SetGlobal("special", &special);
    SetGlobal("constThing", static_cast<const Thing*>(&thing));
    EXPECT_EQ(Number("thing:Add(2, 3)"), 5);
    // '2' becomes 2 and 3.9 becomes 3, hence 5.
    EXPECT_EQ(Number("thing:Add('2', 3.9)"), 5); // numeric strings convert, integers truncate
    EXPECT_EQ(Number("constThing:Add(1, 1)"), 2); // a const method works on a const handle
    EXPECT_EQ(Number("special:Add(1, 1)"), 2);    // a derived object is accepted
    EXPECT_EQ(Number("special.Power + special.ID"), 10);
    // The number is turned into the string "12", which the Describe check below then finds after
    // the prefix.
    EXPECT_EQ(Run("thing:Rename(12)"), "");
    EXPECT_EQ(thing.name, "12");
    EXPECT_EQ(Run("assert(thing:Describe(nil) == '(null)12')"), "");
    // Lua counts 0 as true, unlike C++, so the argument isn't converted as a number would be.
    EXPECT_EQ(Run("assert(thing:Flag(0) == true and thing:Flag(nil) == false)"), "");
    EXPECT_EQ(Run("thing:Link(special)"), "");
    EXPECT_EQ(thing.next, &special);
    // `next` points to a Special, but Next is declared to return Thing*, and the handle knows only
    // the members of that type.
    EXPECT_EQ(Run("assert(thing:Next().Power == nil and thing:Next().ID == 7)"), "");
    EXPECT_EQ(Run("thing:Link(nil)"), "");
    EXPECT_EQ(thing.next, nullptr);
    EXPECT_EQ(Run("assert(thing:Next() == nil)"), "");
    EXPECT_EQ(Number("KestrinEngine.Thing.Twice(4)"), 8);

    struct Case {
        const char* code;
        const char* error;
    };
    // A const handle is refused both as the object of a non-const method and as an argument for a
    // non-const pointer, so a script can't get round constness by passing it on. The two Position
    // rows fail in the setter's argument check, before SetPosition runs.
    const Case refused[] = {
        {"thing.Add(1, 2)", "Thing expected, got number"},        // dot instead of colon
        {"thing.Fail()", "Thing expected, got no value"},
        {"thing:Add('x', 1)", "number expected, got string"},
        {"thing:Rename({})", "string expected, got table"},
        {"thing:Link(5)", "Thing expected, got number"},
        {"thing:Link(KestrinEngine.Vector2(1, 2))", "Thing expected, got Vector2"},
        {"thing.Rename(constThing, 'x')", "cannot be const"},
        {"thing:Link(constThing)", "cannot be const"},
        {"thing.Position = nil", "nil passed to reference"},
        {"thing.Position = KestrinEngine.Vector2(1, 2)", "Vector3 expected, got Vector2"},
        {"thing:Grow(nil)", "Vector2 expected, got nil"},
        {"thing:Fail()", "thing broke"},                          // a C++ exception becomes a Lua error
        {"KestrinEngine.Vector3(1, 'x', 3)", "number expected, got string"},
    };
    for (const Case& c : refused) {
        const std::string error = Run(c.code);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << " gave: " << error;
    }
    EXPECT_EQ(thing.name, "12");
}

TEST_F(LuaBinding, VectorsAreValues)
{
    Thing thing;
    SetGlobal("thing", &thing);
    EXPECT_EQ(Number("KestrinEngine.Vector2(1, 2).Length"), 2);
    // Reading Position makes a copy each time, so the change to `p` doesn't reach the object.
    EXPECT_EQ(Run("local p = thing.Position; p.X = 100; assert(thing.Position.X == 1)"), "");
    EXPECT_EQ(thing.position.x, 1.0f);
    EXPECT_EQ(Run("thing.Position = KestrinEngine.Vector3(7, 8, 9)"), "");
    EXPECT_EQ(thing.position, glm::vec3(7, 8, 9));
    // Size is a const reference: readable, not assignable through.
    EXPECT_NE(Run("thing.Size.X = 3").find("no member named 'X'"), std::string::npos);
    // Grow returns the member itself, a writable reference.
    EXPECT_EQ(Run("local s = thing:Grow(KestrinEngine.Vector2(1, 1)); s.Y = 50"), "");
    // From the default (4, 5), Grow gives (5, 6), and the write through `s` then sets y to 50.
    EXPECT_EQ(thing.size, glm::vec2(5, 50));
    // Every push is a new userdata: two reads of one object are different values.
    EXPECT_EQ(Run("assert(thing.Position ~= thing.Position)"), "");
}

TEST_F(LuaBinding, HandlesCompareByIdNotIdentity)
{
    Thing thing;
    SetGlobal("a", &thing);
    SetGlobal("b", &thing);
    // Two handles to one object are two userdata values and compare unequal, so the ID is what
    // identifies the object.
    EXPECT_EQ(Run("assert(a ~= b and a.ID == b.ID)"), "");
}

TEST_F(LuaBinding, UnregisteredTypesArePushedWithoutMetatable)
{
    Hidden hidden;
    // Capturing starts before the pushes, because that is when the messages are written, and is
    // ended before the text is compared.
    testing::internal::CaptureStderr();
    SetGlobal("hidden", &hidden);
    SetGlobal("hiddenConst", static_cast<const Hidden*>(&hidden));
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed, "Unregistered type pushed to Lua: (anonymous namespace)::Hidden*\n"
                       "Unregistered type pushed to Lua: (anonymous namespace)::Hidden const*\n");
    // Without a metatable the userdata can be passed around but not indexed, which the next check
    // shows.
    EXPECT_EQ(Run("assert(hidden ~= nil and type(hidden) == 'userdata' and getmetatable(hidden) == nil)"), "");
    EXPECT_NE(Run("local x = hidden.Anything"), "");
    // Naming the type is necessary, as a bare nullptr has no pointee type from which to choose a
    // handle.
    SetGlobal<Hidden*>("none", nullptr);
    EXPECT_EQ(Run("assert(none == nil)"), "");
}

TEST_F(LuaBinding, StaleHandlesRaiseInsteadOfTouchingFreedMemory)
{
    auto* thing = new Thing;
    // Tracking starts before the push, so the handle carries a stamp that can expire.
    Lua::LifetimeRegistry::Begin(thing);
    SetGlobal("thing", thing);
    // Keeps one value copy and one reference into the object, to compare them once the object is
    // gone.
    EXPECT_EQ(Run("position = thing.Position; size = thing.Size"), "");
    Lua::LifetimeRegistry::End(thing);
    delete thing;
    // `size` was pushed as a reference to a member, so it must fail with its owner and not read
    // freed memory.
    for (const char* code : {"local x = thing.ID", "thing.ID = 3", "thing:Add(1, 2)", "local x = size.X"})
        EXPECT_TRUE(EndsWith(Run(code), "object no longer exists")) << code;
    EXPECT_EQ(Number("position.Y"), 2); // a value copy outlives its object
}

TEST_F(LuaBinding, EventHandlesEndWithTheirScope)
{
    Thing event;
    {
        // Ends at the brace while `event` lives on, so the later error is due to the ended
        // lifetime and not to freed memory.
        Lua::ScopedLifetime during(&event);
        SetGlobal("kept", static_cast<const Thing*>(&event));
        EXPECT_EQ(Number("kept.ID"), 7);
    }
    EXPECT_TRUE(EndsWith(Run("local x = kept.ID"), "event no longer valid"));
}

TEST_F(LuaBinding, ReferencesCallAndConvert)
{
    // The error raised by `boom` is an empty table, so the exception has to describe it by its
    // type.
    EXPECT_EQ(Run("function add(a, b) return a + b end; function boom() error({}) end; t = {x = 1}"), "");
    Lua::LuaRef add = Lua::LuaRef::Global(L, "add");
    EXPECT_TRUE(add.IsFunction());
    EXPECT_EQ(add.Call(2, 3).Cast<int>(), 5);
    Lua::LuaRef copy = add;
    EXPECT_TRUE(copy == add);
    

    Lua::LuaRef boom = Lua::LuaRef::Global(L, "boom");
    try {
        boom.Call();
        // Reached only if Call returns normally, which would otherwise let the test pass
        // unnoticed.
        ADD_FAILURE() << "no exception";
    } catch (const Lua::LuaException& error) {
        EXPECT_STREQ(error.what(), "(error object is a table value)");
    }
    // The reference is nil here, and calling it must throw and not be ignored.
    EXPECT_THROW(Lua::LuaRef(L).Call(), Lua::LuaException);

    Lua::LuaRef table = Lua::LuaRef::Global(L, "t");
    EXPECT_EQ(table.Get("x").Cast<double>(), 1);
    table.Set("y", std::string("why"));
    EXPECT_EQ(table.RawGet("y").ToString(), "why");
    EXPECT_TRUE(table.Get("missing").IsNil());
    // x holds a number, so asking for a Thing pointer is a type error, not a null result.
    EXPECT_THROW(table.Get("x").Cast<Thing*>(), Lua::LuaException);
    // The height is noted first to show that creating and querying a nil reference leaves nothing
    // on the stack.
    const int top = lua_gettop(L);
    Lua::LuaRef nil(L);
    EXPECT_TRUE(nil.IsNil());
    EXPECT_EQ(nil.Reference(), LUA_REFNIL);
    EXPECT_EQ(lua_gettop(L), top);
}
