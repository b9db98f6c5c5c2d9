// The binding layer on a bare Lua state: property rules, argument checks, handles, value copies, errors.
#include "Platform/Lua/LuaBinding.h"

#include "Core/ScopedMessageSink.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace KestrinEngine;

namespace {

// Sample class bound to Lua by the fixture, with one kind of member for each binding rule. The
// default values are what the scripts read back (ID 7, Weight 1.5, Position 1/2/3, Size 4/5), so
// changing one breaks the numbers expected further down.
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
    // Returns a reference to the member and not the sum as a new value, so a script can write to
    // `size` through the result. With the defaults, growing by (1, 1) gives (5, 6).
    glm::vec2& Grow(glm::vec2 by)
    {
        size += by;
        return size;
    }
    int Add(int a, int b) const { return a + b; }
    void Rename(std::string value) { name = std::move(value); }
    // A null prefix is spelled out as "(null)", which lets a script show that nil reached C++ as a
    // null pointer.
    std::string Describe(const char* prefix) const { return std::string(prefix ? prefix : "(null)") + name; }
    bool Flag(bool value) { return value; }
    Thing* Next() { return next; }
    void Link(Thing* other) { next = other; }
    void Fail() { throw std::runtime_error("thing broke"); }
};

// Adds one field to what it inherits, so a test can tell own from inherited names: Power is 3 and
// the inherited ID is 7, together 10.
struct Special : Thing {
    int power = 3;
};

// Left out of the registrations in SetUp on purpose of the test that pushes a type the binding
// does not know.
struct Hidden { };

// A free function bound as the property Count: the object is its parameter. The constant 42
// matches no field of Thing, so reading it proves that this function ran.
int ThingCount(const Thing*)
{
    return 42;
}

// Compares only the tail, because Lua may put the chunk name and line in front of an error
// message. The size check has to come first: the sizes are unsigned, and a text shorter than `end`
// would make the subtraction wrap around.
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

int Twice(int value)
{
    return value * 2;
}

// Gives each test its own Lua state with the same classes registered, so globals and later
// registrations made by one test can't reach another.
class LuaBinding : public testing::Test {
protected:
    void SetUp() override
    {
        // The standard libraries are needed by the chunks themselves, which call assert, type,
        // setmetatable and getmetatable.
        L = luaL_newstate();
        luaL_openlibs(L);
        // One chained call: each EndClass or EndNamespace goes back to the enclosing namespace, so
        // they must pair up with the Begin calls. Thing comes before Special, which names it as
        // its base. Passing false makes Weight read-only, and a getter without a setter does the
        // same for Size, Count and Length. The unary plus turns the lambda into a plain function
        // pointer; it returns a constant 2, not a computed length.
        Lua::GetGlobalNamespace(L)
            .BeginNamespace("KestrinEngine")
            .BeginClass<glm::vec2>("Vector2")
            .AddConstructor<float, float>()
            .AddProperty("X", &glm::vec2::x)
            .AddProperty("Y", &glm::vec2::y)
            .AddProperty(
                "Length", +[](const glm::vec2*) { return 2; })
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
    // LuaRef locals in a test body are destroyed before this runs, so they release their
    // references while the state is still open.
    void TearDown() override { lua_close(L); }

    // Runs a chunk; returns "" on success or the error text.
    std::string Run(const std::string& code)
    {
        // A chunk that fails to compile is not called, thanks to the short circuit. Whether
        // loading or running failed, one error value is left on top of the stack. Asking for zero
        // results means a successful run leaves nothing behind.
        if (luaL_loadstring(L, code.c_str()) != 0 || lua_pcall(L, 0, 0, 0) != 0) {
            // The text is copied into a std::string before the pop, since Lua may collect the
            // value once it is off the stack. ValueText also gives a text for error values that
            // aren't strings, such as tables.
            std::string text = Lua::ValueText(L, -1);
            lua_pop(L, 1);
            return text;
        }
        return "";
    }

    // T follows the static type of the argument and decides what kind of handle is pushed. Casting
    // a Thing* to const Thing* at the call is therefore enough to get a const handle to the same
    // object.
    template <class T>
    void SetGlobal(const char* name, T value)
    {
        Lua::Stack<T>::Push(L, value);
        lua_setglobal(L, name);
    }

    // Evaluates an expression by assigning it to the global `result`: "thing.ID" runs as "result =
    // thing.ID". A statement won't work here unless wrapped in a function. The result must be a
    // number or numeric string, because lua_tonumber turns other values into 0.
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
    // Both globals point to the same object, so the write through `thing` below shows up when
    // `constThing` is read.
    SetGlobal("constThing", static_cast<const Thing*>(&thing));
    EXPECT_EQ(Number("thing.ID"), 7);
    EXPECT_EQ(Run("thing.ID = 9"), "");
    EXPECT_EQ(thing.id, 9);
    EXPECT_EQ(Number("thing.Weight"), 1.5);
    EXPECT_EQ(Number("thing.Count"), 42);
    EXPECT_EQ(Number("constThing.ID"), 9);
    EXPECT_EQ(Run("assert(constThing.Rename == nil)"), ""); // the const table holds const methods only
    // Reading an unknown name gives nil without an error, whereas assigning to one is refused in
    // the table below.
    EXPECT_EQ(Run("assert(thing.Unknown == nil)"), "");

    struct Case {
        const char* code;
        const char* error;
    };
    // Each chunk must fail with a message that ends in the given text. In the Size row the
    // assigned value has the right type, so the refusal can only come from the missing setter.
    // Namespaces and a class's static table report a missing "variable", objects a missing
    // "member".
    const Case refused[] = {
        {"thing.Weight = 2", "no member named 'Weight'"}, // read-only data member
        {"thing.Size = thing.Size", "no member named 'Size'"}, // getter without setter
        {"thing.Add = 1", "no member named 'Add'"}, // a function
        {"thing.Unknown = 1", "no member named 'Unknown'"}, // a name the class lacks
        {"constThing.ID = 1", "no member named 'ID'"}, // any field of a const handle
        {"KestrinEngine.Vector2(1, 2).Length = 3", "no member named 'Length'"},
        {"KestrinEngine.Nothing = 1", "no writable variable 'Nothing'"},
        {"KestrinEngine.Thing.Nothing = 1", "no writable variable 'Nothing'"},
    };
    for (const Case& c : refused)
        EXPECT_TRUE(EndsWith(Run(c.code), c.error)) << c.code;
    // A refused write must also leave the object alone. The rejected rows tried to store 1 and 2,
    // which differ from the values checked here.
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
    // The colon passes `thing` as the first argument, which the binding takes as the object; 2 and
    // 3 become a and b.
    EXPECT_EQ(Number("thing:Add(2, 3)"), 5);
    EXPECT_EQ(Number("thing:Add('2', 3.9)"), 5); // numeric strings convert, integers truncate
    EXPECT_EQ(Number("constThing:Add(1, 1)"), 2); // a const method works on a const handle
    EXPECT_EQ(Number("special:Add(1, 1)"), 2); // a derived object is accepted
    // The own field and the inherited one are both found on the derived handle: 3 + 7.
    EXPECT_EQ(Number("special.Power + special.ID"), 10);
    // A number is accepted where a string is wanted and arrives as its text, "12", which the
    // checks below go on using.
    EXPECT_EQ(Run("thing:Rename(12)"), "");
    EXPECT_EQ(thing.name, "12");
    EXPECT_EQ(Run("assert(thing:Describe(nil) == '(null)12')"), "");
    // Booleans follow Lua's idea of truth, not C++'s: 0 counts as true, and nil as false.
    EXPECT_EQ(Run("assert(thing:Flag(0) == true and thing:Flag(nil) == false)"), "");
    EXPECT_EQ(Run("thing:Link(special)"), "");
    EXPECT_EQ(thing.next, &special);
    // The handle is made from the declared return type Thing*, not from the object's real type. So
    // Power is unknown on it even though the object is a Special, while the inherited ID still
    // reads 7.
    EXPECT_EQ(Run("assert(thing:Next().Power == nil and thing:Next().ID == 7)"), "");
    // For a pointer parameter nil means a null pointer. A null pointer returned to Lua becomes nil
    // again, as the check on Next shows.
    EXPECT_EQ(Run("thing:Link(nil)"), "");
    EXPECT_EQ(thing.next, nullptr);
    EXPECT_EQ(Run("assert(thing:Next() == nil)"), "");
    EXPECT_EQ(Number("KestrinEngine.Thing.Twice(4)"), 8);

    struct Case {
        const char* code;
        const char* error;
    };
    // In the first row the dot leaves out the object, so the number 1 lands in its place and is
    // reported as the wrong type. The Position rows go through the setter's reference parameter,
    // which can't be null, so nil gets a message of its own there; Grow takes its vector by value
    // and reports a plain type mismatch.
    const Case refused[] = {
        {"thing.Add(1, 2)", "Thing expected, got number"}, // dot instead of colon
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
        {"thing:Fail()", "thing broke"}, // a C++ exception becomes a Lua error
        {"KestrinEngine.Vector3(1, 'x', 3)", "number expected, got string"},
    };
    for (const Case& c : refused) {
        // The expected text is looked for anywhere in the message, since these errors may carry
        // more words before or after it.
        const std::string error = Run(c.code);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.code << " gave: " << error;
    }
    // Two of the refused rows were Rename calls; the name set earlier must have survived them.
    EXPECT_EQ(thing.name, "12");
}

TEST_F(LuaBinding, VectorsAreValues)
{
    Thing thing;
    SetGlobal("thing", &thing);
    EXPECT_EQ(Number("KestrinEngine.Vector2(1, 2).Length"), 2);
    // GetPosition returns by value, so `p` is a separate copy: setting its X to 100 leaves the
    // object's X at 1.
    EXPECT_EQ(Run("local p = thing.Position; p.X = 100; assert(thing.Position.X == 1)"), "");
    EXPECT_EQ(thing.position.x, 1.0f);
    // Assigning a whole vector goes through SetPosition, which is the way for a script to change
    // this property.
    EXPECT_EQ(Run("thing.Position = KestrinEngine.Vector3(7, 8, 9)"), "");
    EXPECT_EQ(thing.position, glm::vec3(7, 8, 9));
    // Size is a const reference: readable, not assignable through.
    EXPECT_NE(Run("thing.Size.X = 3").find("no member named 'X'"), std::string::npos);
    // Grow returns the member itself, a writable reference.
    EXPECT_EQ(Run("local s = thing:Grow(KestrinEngine.Vector2(1, 1)); s.Y = 50"), "");
    // Grow made (4, 5) into (5, 6); writing 50 through the returned reference then replaced the 6
    // in the object itself.
    EXPECT_EQ(thing.size, glm::vec2(5, 50));
    // Every push is a new userdata: two reads of one object are different values.
    EXPECT_EQ(Run("assert(thing.Position ~= thing.Position)"), "");
}

TEST_F(LuaBinding, NamespacesHoldFunctionsAndRefuseNewNames)
{
    // The first EndNamespace closes Inner and returns to Tools, so the second Twice is added to
    // Tools; the last one returns the global namespace.
    Lua::Namespace global = Lua::GetGlobalNamespace(L)
                                .BeginNamespace("Tools")
                                .BeginNamespace("Inner")
                                .AddFunction("Twice", &Twice)
                                .EndNamespace()
                                .AddFunction("Twice", &Twice)
                                .EndNamespace();
    EXPECT_TRUE(global.Table() == Lua::LuaRef::Global(L, "_G"));
    // The two functions are reached by separate paths: 3 * 2 from Tools plus 1 * 2 from Inner
    // makes 8.
    EXPECT_EQ(Number("Tools.Twice(3) + Tools.Inner.Twice(1)"), 8);
    EXPECT_TRUE(EndsWith(Run("Tools.Other = 1"), "no writable variable 'Other'"));
    EXPECT_EQ(Run("assert(Tools.Missing == nil)"), "");
    EXPECT_EQ(Run("freeGlobal = 1"), ""); // the global table itself stays open
}

TEST_F(LuaBinding, HandlesCompareByIdNotIdentity)
{
    Thing thing;
    SetGlobal("a", &thing);
    SetGlobal("b", &thing);
    // Each push creates its own userdata, so `a` and `b` differ in Lua although they stand for one
    // object. Scripts have to compare a field such as ID to find out whether two handles mean the
    // same object.
    EXPECT_EQ(Run("assert(a ~= b and a.ID == b.ID)"), "");
}

TEST_F(LuaBinding, UnregisteredTypesArePushedWithoutMetatable)
{
    Hidden hidden;
    // Has to exist before the first push, as the messages are printed while pushing.
    ScopedMessageSink streams;
    SetGlobal("hidden", &hidden);
    SetGlobal("hiddenConst", static_cast<const Hidden*>(&hidden));
    const std::string printed = streams.TakeErrors();
    // The pointer and the const pointer are separate types to the binding, so each one reports
    // itself under its own name.
    EXPECT_EQ(printed, "Unregistered type pushed to Lua: (anonymous namespace)::Hidden*\n"
                       "Unregistered type pushed to Lua: (anonymous namespace)::Hidden const*\n");
    // The value still arrives as a userdata, but with no metatable there is nothing to look names
    // up in, so indexing it raises an error.
    EXPECT_EQ(Run("assert(hidden ~= nil and type(hidden) == 'userdata' and getmetatable(hidden) == nil)"), "");
    EXPECT_NE(Run("local x = hidden.Anything"), "");
    // The template argument is spelled out because nullptr alone would deduce std::nullptr_t. A
    // null pointer becomes nil, even for an unregistered type.
    SetGlobal<Hidden*>("none", nullptr);
    EXPECT_EQ(Run("assert(none == nil)"), "");
}

TEST_F(LuaBinding, StaleHandlesRaiseInsteadOfTouchingFreedMemory)
{
    auto* thing = new Thing;
    // The lifetime must begin before the handle is pushed; a handle to an untracked address would
    // not be checked for staleness.
    Lua::LifetimeRegistry::Begin(thing);
    SetGlobal("thing", thing);
    // `position` is a copy, but `size` refers to a member inside the object. That difference
    // decides which of the two can still be used after the delete.
    EXPECT_EQ(Run("position = thing.Position; size = thing.Size"), "");
    Lua::LifetimeRegistry::End(thing);
    delete thing;
    // The last chunk uses the handle to the member, not to the object: it has to go stale together
    // with the object that contains it.
    for (const char* code : {"local x = thing.ID", "thing.ID = 3", "thing:Add(1, 2)", "local x = size.X"})
        EXPECT_TRUE(EndsWith(Run(code), "object no longer exists")) << code;
    EXPECT_EQ(Number("position.Y"), 2); // a value copy outlives its object
}

TEST_F(LuaBinding, EventHandlesEndWithTheirScope)
{
    Thing event;
    {
        // Only the registered lifetime ends at the brace; `event` itself still exists when the
        // handle is used below. The error therefore comes from the registry's stamp, and the
        // message is the one for events.
        Lua::ScopedLifetime during(&event);
        SetGlobal("kept", static_cast<const Thing*>(&event));
        EXPECT_EQ(Number("kept.ID"), 7);
    }
    EXPECT_TRUE(EndsWith(Run("local x = kept.ID"), "event no longer valid"));
}

TEST_F(LuaBinding, ReferencesCallAndConvert)
{
    // Sets up the globals used below. `boom` raises a table and not a string, to see what text an
    // exception gets from it.
    EXPECT_EQ(Run("function add(a, b) return a + b end; function boom() error({}) end; t = {x = 1}"), "");
    Lua::LuaRef add = Lua::LuaRef::Global(L, "add");
    EXPECT_TRUE(add.IsFunction());
    EXPECT_EQ(add.Call(2, 3).Cast<int>(), 5);
    Lua::LuaRef copy = add;
    // Equality looks at the Lua values referred to, so two references to one function are equal.
    EXPECT_TRUE(copy == add);

    Lua::LuaRef boom = Lua::LuaRef::Global(L, "boom");
    // A try block is used in place of EXPECT_THROW because the text of the exception is checked as
    // well.
    try {
        boom.Call();
        ADD_FAILURE() << "no exception";
    } catch (const Lua::LuaException& error) {
        EXPECT_STREQ(error.what(), "(error object is a table value)");
    }
    // A reference made from the state alone holds nil, and calling nil ends in the same exception
    // type.
    EXPECT_THROW(Lua::LuaRef(L).Call(), Lua::LuaException);

    Lua::LuaRef table = Lua::LuaRef::Global(L, "t");
    EXPECT_EQ(table.Get("x").Cast<double>(), 1);
    table.Set("y", std::string("why"));
    EXPECT_EQ(table.RawGet("y").ToString(), "why");
    EXPECT_TRUE(table.Get("missing").IsNil());
    // The field holds the number 1, which is no Thing handle, so the conversion throws and doesn't
    // return a null pointer.
    EXPECT_THROW(table.Get("x").Cast<Thing*>(), Lua::LuaException);
    // Making a nil reference must not disturb the stack. It holds LUA_REFNIL, the constant Lua
    // reserves for nil, and so takes no registry slot.
    const int top = lua_gettop(L);
    Lua::LuaRef nil(L);
    EXPECT_TRUE(nil.IsNil());
    EXPECT_EQ(nil.Reference(), LUA_REFNIL);
    EXPECT_EQ(lua_gettop(L), top);
}

namespace {

// A hierarchy that SetUp doesn't register, so the test decides when each name becomes known to
// Lua. Late stays unbound until the second round of registration.
struct Base {
    virtual ~Base() = default;
    int level = 1;
    int Level() const { return level; }
    int Late() const { return 10; }
};

// OwnLevel is bound only in the second round, after scripts have already asked for it once.
struct Derived : Base {
    int own = 2;
    int OwnLevel() const { return 20; }
};

// Returns 100 where DerivedTag returns 200, so the number read from Tag tells which getter
// answered.
int BaseTag(const Base*)
{
    return 100;
}
int DerivedTag(const Derived*)
{
    return 200;
}

} // namespace

// Names are looked up once per table and remembered; registering later must still be seen, and a derived
// class's own entry must still shadow its base's whichever was looked up first.
TEST_F(LuaBinding, RememberedNamesFollowLaterRegistrations)
{
    // First round of registration: Tag exists only on the base, and neither Late nor OwnLevel is
    // bound yet.
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<Base>("Base")
        .AddProperty("Level", &Base::level)
        .AddProperty("Tag", &BaseTag)
        .EndClass()
        .DeriveClass<Derived, Base>("Derived")
        .AddProperty("Own", &Derived::own)
        .EndClass()
        .EndNamespace();
    Derived derived;
    SetGlobal("derived", &derived);
    SetGlobal("constDerived", static_cast<const Derived*>(&derived));
    // Fill the caches of both tables with base names, hits and misses alike.
    EXPECT_EQ(Number("derived.Level + derived.Tag + derived.Own + constDerived.Level"), 1 + 100 + 2 + 1);
    // Both names are missing at this point. If these nil results were kept, the calls to them
    // after the second registration would fail.
    EXPECT_EQ(Run("assert(derived.Late == nil and derived.OwnLevel == nil)"), "");
    EXPECT_EQ(Run("derived.Level = 5"), "");
    EXPECT_EQ(derived.level, 5);

    // A method added to the base after the derived class was used; a derived getter that shadows the base's;
    // a derived method; the base's Level made read-only through a derived getter without setter.
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<Base>("Base")
        .AddFunction("Late", &Base::Late)
        .EndClass()
        .DeriveClass<Derived, Base>("Derived")
        .AddProperty("Tag", &DerivedTag)
        .AddFunction("OwnLevel", &Derived::OwnLevel)
        .EndClass()
        .EndNamespace();
    // Late was added to the base alone, yet it must be found through the derived class, on the
    // plain and the const handle.
    EXPECT_EQ(Number("derived:Late()"), 10);
    EXPECT_EQ(Number("constDerived:Late()"), 10);
    // Tag was read earlier as the base's 100. Getting 200 shows that the remembered entry gave way
    // to the derived class's own.
    EXPECT_EQ(Number("derived.Tag"), 200);
    EXPECT_EQ(Number("constDerived.Tag"), 200);
    EXPECT_EQ(Number("derived:OwnLevel()"), 20);
    EXPECT_EQ(Number("constDerived:OwnLevel()"), 20); // a const method: in the const table too

    // The other derived class of the same base keeps the base's entries.
    Special special;
    SetGlobal("special", &special);
    EXPECT_EQ(Number("special.ID + special.Power"), 10);
    EXPECT_EQ(Number("special:Add(2, 2)"), 4);
}

TEST_F(LuaBinding, RememberedNamesKeepTheWriteRules)
{
    Thing thing;
    SetGlobal("thing", &thing);
    SetGlobal("constThing", static_cast<const Thing*>(&thing));
    struct Case {
        const char* code;
        const char* error;
    };
    // Each name is read first (so it is remembered), then assigned, twice over.
    const Case refused[] = {
        {"local w = thing.Weight; thing.Weight = w + 1", "no member named 'Weight'"},
        {"local s = thing.Size; thing.Size = s", "no member named 'Size'"},
        {"local f = thing.Add; thing.Add = f", "no member named 'Add'"},
        {"local id = constThing.ID; constThing.ID = id", "no member named 'ID'"},
        {"thing.ID = 'seven'", "number expected, got string"},
        {"thing[1] = 2", "no member named '1'"},
    };
    // The second round meets names that the first has already looked up, so a remembered name must
    // not slip past the write rules.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : refused)
            EXPECT_NE(Run(c.code).find(c.error), std::string::npos) << c.code << " in round " << round;
    EXPECT_EQ(thing.weight, 1.5f);
    EXPECT_EQ(thing.id, 7);
    // The write path works for a name that was refused a bad value before: 8 is stored, read back,
    // and 8 + 1 stored.
    EXPECT_EQ(Run("thing.ID = 8; thing.ID = thing.ID + 1"), "");
    EXPECT_EQ(thing.id, 9);
    // Keys that aren't strings, here a number and a handle, read as nil like unknown names; the
    // class name can be read through __type.
    EXPECT_EQ(Run("assert(thing[1] == nil and thing[thing] == nil and thing.__type == 'Thing')"), "");
    // Many different unknown names read back as nil without being remembered.
    EXPECT_EQ(Run("for i = 1, 1000 do assert(thing['Unknown' .. i] == nil) end"), "");
}

TEST_F(LuaBinding, VectorFields)
{
    Thing thing;
    SetGlobal("thing", &thing);
    // Opens the namespace from SetUp again to add a class. W and A are both bound to the component
    // w, so a write through one name can be seen through the other.
    Lua::GetGlobalNamespace(L)
        .BeginNamespace("KestrinEngine")
        .BeginClass<glm::vec4>("Vector4")
        .AddConstructor<float, float, float, float>()
        .AddProperty("X", &glm::vec4::x)
        .AddProperty("W", &glm::vec4::w)
        .AddProperty("A", &glm::vec4::w)
        .EndClass()
        .EndNamespace();
    EXPECT_EQ(Number("KestrinEngine.Vector3(1, 2, 3).Z"), 3);
    // The function wrapper lets Number run several statements as one expression. W starts as 4 and
    // reads 9 after the write through A.
    EXPECT_EQ(Number("(function() local v = KestrinEngine.Vector4(1, 2, 3, 4); v.A = 9; return v.W end)()"), 9);
    EXPECT_EQ(Number("(function() local v = KestrinEngine.Vector3(1, 2, 3); v.Y = '5'; return v.Y end)()"), 5);
    // Names are case-sensitive, and a component or getter of another vector class isn't visible on
    // this one.
    EXPECT_EQ(Run("local v = KestrinEngine.Vector3(1, 2, 3); assert(v.W == nil and v.x == nil and v.Length == nil)"),
              "");
    struct Case {
        const char* code;
        const char* error;
    };
    const Case refused[] = {
        {"local v = KestrinEngine.Vector3(1, 2, 3); v.W = 1", "no member named 'W'"},
        {"local v = KestrinEngine.Vector3(1, 2, 3); v.x = 1", "no member named 'x'"},
        {"local v = KestrinEngine.Vector2(1, 2); local n = v.Length; v.Length = n", "no member named 'Length'"},
        {"local v = KestrinEngine.Vector3(1, 2, 3); v.X = 'far'", "number expected, got string"},
        {"local v = KestrinEngine.Vector3(1, 2, 3); v.X = nil", "number expected, got nil"},
        {"local s = thing.Size; local x = s.X; s.X = x", "no member named 'X'"}, // a const reference
    };
    // Run twice, so that each refusal is tried both before and after the name has been looked up
    // once.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : refused)
            EXPECT_NE(Run(c.code).find(c.error), std::string::npos) << c.code << " in round " << round;
    // The refused write through the const reference, like the others, left the member at its
    // defaults.
    EXPECT_EQ(thing.size, glm::vec2(4, 5));
}

// A class's metatable fetched from an object and put on a table is not an object: the accessors refuse it
// with an error instead of reading the table as one.
TEST_F(LuaBinding, MetatableOnATableIsRefused)
{
    Thing thing;
    SetGlobal("thing", &thing);
    // The table now carries the metamethods of Thing, so they are called with a table where they
    // expect a userdata.
    EXPECT_EQ(Run("fake = setmetatable({}, getmetatable(thing))"), "");
    // Covers reading, writing and calling on the table, plus a read through a vector's metatable.
    // Each must name the type it expected and report the table.
    for (const char* code : {"local x = fake.ID", "fake.ID = 3", "fake:Add(1, 2)",
                             "local x = setmetatable({}, getmetatable(KestrinEngine.Vector3(1, 2, 3))).X"})
        EXPECT_NE(Run(code).find("expected, got table"), std::string::npos) << code;
    EXPECT_EQ(thing.id, 7);
}
