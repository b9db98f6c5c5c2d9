// The start-up registrations: type ids, member registries and required-component lists, checked against one
// golden text dump (tests/data/registry/registrations.txt; KESTRIN_UPDATE_GOLDEN=1 rewrites it).
#include "Core/ComponentDescriptor.h"
#include "Core/Console.h"
#include "Core/GameObject.h"
#include "Core/ScopedMessageSink.h"
#include "Core/TypeId.h"
#include "Game/ComponentIncludes.h"
#include "Game/TypeRegistrations.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

using namespace KestrinEngine;

namespace {

// Checks the tables that the start-up registrations fill. One test prints the type list, the
// member lists and the required-component lists as text and compares it with the stored dump, so a
// changed id, name or order shows up as a text difference. The other tests cover what a dump of
// names can't show: the slot limit, writing to a field through its list node, building components
// through descriptors, and default values. The static_asserts at the end settle at compile time
// which field types a kind accepts.
constexpr int programTypeCount = 60;

// Writes one line for each non-empty list. SpriteAnimator's ints come out as its name, the kind's
// name, then "endFrame_ startFrame_", because the walk starts at the head.
template <typename C>
void DumpComponent(std::ostream& out, const char* name)
{
    ForEachVariableKind([&]<VariableKind Kind>() {
        // The kind is a template argument, so each kind has a list head of its own. The return
        // below leaves only this kind's turn of the lambda; the remaining kinds and the
        // requirements are still written.
        const auto* node = SerializedMemberList<C, Kind>::head;
        if (!node)
            return;
        out << name << " " << VariableKindName(Kind) << ":";
        for (; node; node = node->next)
            out << " " << node->name;
        out << "\n";
    });
    if (const ComponentDependency* node = ComponentDependencyList<C>::head) {
        out << name << " requires:";
        for (; node; node = node->next)
            out << " " << node->name;
        out << "\n";
    }
}

std::string DumpRegistrations()
{
    std::ostringstream out;
    out << "# Registered types, id and name\n";
    const auto& types = RegisteredTypes();
    // The size bound stops a short list from being read past its end. The count bound keeps types
    // registered after the sixtieth out of the golden text.
    for (int i = 0; i < programTypeCount && i < static_cast<int>(types.size()); ++i)
        out << types[i].id << " " << types[i].name << "\n";
    out << "# Member lists and required-component lists, walked from the head\n";
    ForEachComponentType([&]<typename C>() { DumpComponent<C>(out, ComponentTypeName<C>::value); });
    // Console needs a call of its own: the descriptor test below expects no component descriptor
    // under that name.
    DumpComponent<Console>(out, "Console");
    return out.str();
}

// A file that can't be opened gives an empty string, so a missing golden file fails as a text
// difference and not as an exception.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(Registry, MatchesTheGoldenDump)
{
    const std::string path = std::string(KESTRIN_TEST_DATA_DIR) + "/registry/registrations.txt";
    const std::string dump = DumpRegistrations();
    // Only the exact value "1" rewrites the file; "0" or "true" still compares. The rewriting run
    // ends as skipped, so it can't be mistaken for a comparison that passed.
    if (const char* update = std::getenv("KESTRIN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(path) << dump;
        GTEST_SKIP() << "rewrote " << path;
    }
    EXPECT_EQ(dump, ReadFile(path));
}

TEST(Registry, SixtyTypesWithIdsOneToSixty)
{
    ASSERT_TRUE(CheckTypeRegistrations());
    const auto& types = RegisteredTypes();
    // An assertion that ends the test, because the loop below indexes the first 60 entries without
    // a check.
    ASSERT_GE(types.size(), static_cast<std::size_t>(programTypeCount));
    std::set<std::string> names;
    for (int i = 0; i < programTypeCount; ++i) {
        // Ids start at 1 and follow the list order: position 0 has id 1 and position 59 has id 60.
        EXPECT_EQ(types[i].id, i + 1);
        names.insert(types[i].name);
    }
    // The set drops repeated names, so it reaches 60 only if no two of the types share one.
    EXPECT_EQ(names.size(), static_cast<std::size_t>(programTypeCount));
    ForEachComponentType([&]<typename C>() {
        EXPECT_GE(TypeId<C>::id, 1) << ComponentTypeName<C>::value;
        EXPECT_LE(TypeId<C>::id, programTypeCount) << ComponentTypeName<C>::value;
    });
}

TEST(Registry, StartUpRefusesMoreTypesThanSlots)
{
    ScopedMessageSink streams;
    // The limit is inclusive: 99 types pass without a message, 100 fail with a single error line.
    EXPECT_TRUE(CheckTypeCount(99));
    EXPECT_EQ(streams.TakeOutput(), "");
    streams.TakeOutput();
    EXPECT_FALSE(CheckTypeCount(100));
    EXPECT_EQ(streams.TakeOutput(),
              "ERROR: Too many component and event types are registered: 100, but an object has slots for only 99. "
              "This build cannot run.\n");
}

TEST(Registry, WalksAreInReverseRegistrationOrder)
{
    std::vector<std::string> ints;
    for (auto* node = SerializedMemberList<SpriteAnimator, VariableKind::Int>::head; node; node = node->next)
        ints.push_back(node->name);
    // The list's head is the member registered last, so startFrame_ was registered before
    // endFrame_. Swapping two registrations changes this order and the golden dump with it.
    EXPECT_EQ(ints, (std::vector<std::string>{"endFrame_", "startFrame_"}));
    std::vector<std::string> required;
    for (auto* node = ComponentDependencyList<ButtonComponent>::head; node; node = node->next)
        required.push_back(node->name);
    EXPECT_EQ(required, (std::vector<std::string>{"SoundEmitter", "Sprite", "Transform"}));
}

TEST(Registry, MembersReachTheComponentsFields)
{
    GameObject object("object");
    SpriteAnimator* animator = object.AddComponent<SpriteAnimator>();
    for (auto* node = SerializedMemberList<SpriteAnimator, VariableKind::Int>::head; node; node = node->next)
        node->In(*animator) = node->name == "startFrame_" ? 3 : 9;
    EXPECT_EQ(animator->startFrame_, 3);
    EXPECT_EQ(animator->endFrame_, 9);
}

TEST(Registry, EveryRequirementNamesAListedType)
{
    ForEachComponentType([&]<typename C>() {
        std::set<std::string> seen;
        for (auto* node = ComponentDependencyList<C>::head; node; node = node->next) {
            // Three rules for each requirement: its name has a descriptor, it is not the component
            // itself, and it occurs once. insert().second is false for a name already seen.
            EXPECT_NE(FindComponentDescriptor(node->name), nullptr) << node->name;
            EXPECT_NE(node->name, ComponentTypeName<C>::value);
            EXPECT_TRUE(seen.insert(node->name).second) << node->name;
        }
    });
}

TEST(Registry, DescriptorsFollowTheComponentList)
{
    const auto descriptors = ComponentDescriptors();
    // This must end the test on a mismatch, since front() and back() are undefined on an empty
    // sequence.
    ASSERT_EQ(descriptors.size(), 26u);
    EXPECT_STREQ(descriptors.front().name, "Transform");
    EXPECT_STREQ(descriptors.back().name, "CreditsSpawner");
    EXPECT_EQ(FindComponentDescriptor("Sprite")->typeId(), TypeId<Sprite>::id);
    // The lookup wants the whole name in its exact case; a prefix such as "Sprit" gives null.
    EXPECT_EQ(FindComponentDescriptor("sprite"), nullptr);
    EXPECT_EQ(FindComponentDescriptor("Sprit"), nullptr);
    EXPECT_EQ(FindComponentDescriptor("Console"), nullptr);

    GameObject object("object");
    const ComponentDescriptor* rigidBody = FindComponentDescriptor("RigidBody");
    // getFrom only looks and gives null while the component is absent. addTo attaches one, and a
    // second call returns that same component instead of adding another.
    EXPECT_EQ(rigidBody->getFrom(object), nullptr);
    Component* added = rigidBody->addTo(object);
    EXPECT_EQ(added, object.GetComponent<RigidBody>());
    EXPECT_EQ(rigidBody->addTo(object), added);
    // make builds a separate component that knows its owner but is not the one the object hands
    // out, so the caller has to delete it.
    Component* made = rigidBody->make(&object);
    EXPECT_NE(made, added);
    EXPECT_EQ(made->GetOwner(), &object);
    delete made;
}

TEST(Registry, NewComponentsHaveTheirDefaults)
{
    GameObject object("object");
    EXPECT_EQ(object.AddComponent<Sprite>()->shaderFile_, "minimal");
    EXPECT_EQ(object.AddComponent<SpriteAnimator>()->endFrame_, 1); // the sprite's framesX
    EXPECT_FLOAT_EQ(object.AddComponent<CameraComponent>()->Exposure, 1.2f);
    EXPECT_EQ(object.AddComponent<SpriteText>()->Text, "DEFAULT TEXT");
    EXPECT_EQ(object.AddComponent<SpineComponent>()->atlasName_, "side");
    EXPECT_TRUE(object.AddComponent<RigidBody>()->hasGravity_);
    EXPECT_EQ(object.AddComponent<BoxColliderComp>()->material_type, 1);
    EXPECT_FLOAT_EQ(object.AddComponent<CameraController>()->speed_, 3.0f);
    EXPECT_EQ(object.AddComponent<ParticleSystem>()->texture_, "spiral_cloud_01.png");
    EXPECT_EQ(object.AddComponent<Projectile>()->projStartRange_, glm::vec2(5, 5));
    EXPECT_FLOAT_EQ(object.AddComponent<ShadowComponent>()->ShadowMaxDistance, 25.0f);
    EXPECT_FLOAT_EQ(object.AddComponent<CreditsSpawner>()->gameNameSize, 40.0f);
    EXPECT_FLOAT_EQ(object.AddComponent<Console>()->TextSize, 16.0f);
}

namespace {

struct KindProbe {
    std::int32_t int32 = 0;
    // A C++ long has 64 bits on 64-bit Linux and 32 on Windows, but on both it is a different type
    // from std::int32_t.
    long int64 = 0;
    float real = 0.0f;
    std::string text;
};

// The requires expression never runs the call, it only asks whether it would compile. That gives a
// false value, not a build error, as long as Member refuses a wrong field in its constraints and
// not inside its body.
template <VariableKind Kind, auto Member>
constexpr bool registrable = requires(ComponentRegistration<KindProbe>& registration)
{
    registration.template Member<Kind>("member", Member);
};

// The kind check is made at compile time; these are its cases.
static_assert(registrable<VariableKind::Int, &KindProbe::int32>);
// The kind's name is not the C++ type's name: Long takes a std::int32_t field, as Int does, and
// refuses a long.
static_assert(registrable<VariableKind::Long, &KindProbe::int32>);
static_assert(!registrable<VariableKind::Long, &KindProbe::int64>);
// C++ would convert between float and int without complaint; the registration must not, in either
// direction.
static_assert(!registrable<VariableKind::Int, &KindProbe::real>);
static_assert(!registrable<VariableKind::Float, &KindProbe::int32>);
static_assert(registrable<VariableKind::String, &KindProbe::text>);
static_assert(!registrable<VariableKind::Vec2, &KindProbe::real>);

} // namespace
