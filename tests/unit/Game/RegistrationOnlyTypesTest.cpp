// The component types that exist only as registrations: their ids, float members and requirements, and that
// no object can hold one and the component list does not name them.
#include "Components/IntenseZoomComponent.h"
#include "Components/SpinComponent.h"
#include "Components/TopDownPlayer.h"
#include "Core/GameObject.h"
#include "Core/TypeId.h"
#include "Game/ComponentList.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <vector>

using namespace KestrinEngine;

// Compile-time checks come first: a build fails if one of the three types becomes constructible
// from an owner or enters the component list. At run time, two helpers flatten the linked
// registration lists into vectors of names, so that one comparison covers content, order and
// length. The last test ties the ids to the shared type table and to an object's lookup.
static_assert(!std::is_constructible_v<IntenseZoomComponent, GameObject*>);
static_assert(!std::is_constructible_v<SpinComponent, GameObject*>);
static_assert(!std::is_constructible_v<TopDownPlayer, GameObject*>);
static_assert(!isListedComponent<IntenseZoomComponent> && !isListedComponent<SpinComponent> &&
              !isListedComponent<TopDownPlayer>);

namespace {

// Follows the list of one component type and one kind from its head; with nothing registered the
// head is null and the result is empty.
template <typename C>
std::vector<std::string> FloatMembers()
{
    std::vector<std::string> names;
    for (auto* node = SerializedMemberList<C, VariableKind::Float>::head; node; node = node->next)
        names.push_back(node->name);
    return names;
}

template <typename C>
std::vector<std::string> Requirements()
{
    std::vector<std::string> names;
    for (auto* node = ComponentDependencyList<C>::head; node; node = node->next)
        names.push_back(node->name);
    return names;
}

} // namespace

// The newest registration is at the head, so the expected names read backwards: TopDownPlayer's
// Transform was registered before its RigidBody. Reordering registrations breaks these comparisons
// even when the set of names is unchanged.
TEST(RegistrationOnlyTypes, MembersAndRequirementsWalkInReverseRegistrationOrder)
{
    EXPECT_EQ(FloatMembers<IntenseZoomComponent>(),
              (std::vector<std::string>{"rotationMultiplier_", "timeToShift_", "transYMultiplier_", "transXMultiplier_",
                                        "scaleYMultiplier_", "scaleXMultiplier_"}));
    EXPECT_EQ(FloatMembers<SpinComponent>(), (std::vector<std::string>{"spinRate"}));
    EXPECT_EQ(FloatMembers<TopDownPlayer>(), (std::vector<std::string>{"speed"}));
    EXPECT_EQ(Requirements<IntenseZoomComponent>(), (std::vector<std::string>{"Transform"}));
    EXPECT_EQ(Requirements<SpinComponent>(), (std::vector<std::string>{"Transform"}));
    EXPECT_EQ(Requirements<TopDownPlayer>(), (std::vector<std::string>{"RigidBody", "Transform"}));
    // timeToShift_ is registered before rotationMultiplier_ but placed after it.
    const auto* rotation = SerializedMemberList<IntenseZoomComponent, VariableKind::Float>::head;
    // Names alone would not show a node that points at the wrong field, so the member pointers are
    // compared too.
    EXPECT_EQ(rotation->member, &IntenseZoomComponent::rotationMultiplier_);
    EXPECT_EQ(rotation->next->member, &IntenseZoomComponent::timeToShift_);
}

TEST(RegistrationOnlyTypes, IdsComeFromTheSharedCounterInOrder)
{
    const auto& types = RegisteredTypes();
    // Ids start at 1 and the table at 0, so id 1 is entry 0. An id of 0 would wrap to a huge
    // index, and at() would throw.
    const auto nameOf = [&](int id) { return types.at(static_cast<std::size_t>(id - 1)).name; };
    EXPECT_EQ(nameOf(TypeId<IntenseZoomComponent>::id), "IntenseZoomComponent");
    EXPECT_EQ(nameOf(TypeId<SpinComponent>::id), "SpinComponent");
    EXPECT_EQ(nameOf(TypeId<TopDownPlayer>::id), "TopDownPlayer");
    EXPECT_LT(TypeId<IntenseZoomComponent>::id, TypeId<SpinComponent>::id);
    EXPECT_LT(TypeId<SpinComponent>::id, TypeId<TopDownPlayer>::id);
    // The smallest of the three ids is above the count, so with the two comparisons before it this
    // holds for all three.
    EXPECT_GT(TypeId<IntenseZoomComponent>::id, componentTypeCount);
    // An object's slots for these types stay empty.
    GameObject object("object");
    EXPECT_EQ(object.GetComponentById(TypeId<TopDownPlayer>::id), nullptr);
}
