// The two-stage subscription to space events: nothing before the owner wakes, each handler on its event's
// listener after, once only, and off again from the space it joined, whenever the component goes.
#include "Core/SpaceSubscription.h"

#include "Core/GameObject.h"
#include "Graphics/DrawEvents.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace KestrinEngine;

namespace {

// A component that goes through both stages and counts what reaches it: the constructor subscribes
// to the owner's Awake, Awake subscribes the two handlers to the space, and the destructor takes
// everything off again.
class Follower : public Component {
public:
    explicit Follower(GameObject* owner) : Component(owner) { subscription.SubscribeAwake<&Follower::Awake>(this); }
    // Has to work at either stage, because a component may go before its owner wakes or after; a
    // handler left behind would be called on a deleted object.
    ~Follower() override { subscription.Unsubscribe(this); }

    // The event argument is not used, which lets a test call this directly with nullptr to imitate
    // a second wake-up.
    void Awake(const Events::Awake*)
    {
        ++wakes;
        // The handlers stand in the same order as the events in the type of subscription, which
        // pairs them.
        subscription.Subscribe<&Follower::OnLogicUpdate, &Follower::OnDebugDraw>(this);
    }
    void OnLogicUpdate(const Events::LogicUpdate*)
    {
        ++updates;
        // The hook is empty unless a test sets it, and calling an empty std::function throws.
        if (onUpdate)
            onUpdate();
    }
    void OnDebugDraw(const Events::DebugDraw*) { ++debugDraws; }

    SpaceSubscription<Events::LogicUpdate, Events::DebugDraw> subscription;
    std::function<void()> onUpdate;
    int wakes = 0;
    int updates = 0;
    int debugDraws = 0;
};

// Gives 0 both when the object has no listener for the event and when its listener has no
// subscribers.
template <typename T>
std::size_t Subscribers(const GameObject& object)
{
    const auto* listener = object.GetComponent<Events::EventListener<T>>();
    return listener ? listener->SubscriberCount() : 0;
}

class SpaceSubscriptionTest : public testing::Test {
protected:
    void SendBoth()
    {
        Events::SendEvent(&space, Events::LogicUpdate{});
        Events::SendEvent(&space, Events::DebugDraw{});
    }

    GameObject space{"Level"};
    // Initialised through space, so it must stay declared after it. The new object is handed to
    // the space and not deleted here.
    GameObject* object = space.AddChild(new GameObject("Walker"));
};

TEST_F(SpaceSubscriptionTest, HandlersJoinTheSpaceWhenTheOwnerWakes)
{
    Follower follower(object);
    SendBoth();
    // Both counters only grow from zero, so a sum of zero means that neither handler ran.
    EXPECT_EQ(follower.updates + follower.debugDraws, 0);
    EXPECT_EQ(follower.subscription.Space(), nullptr);

    object->SendAwake();
    EXPECT_EQ(follower.subscription.Space(), &space);
    SendBoth();
    EXPECT_EQ(follower.updates, 1);
    EXPECT_EQ(follower.debugDraws, 1);

    // A second wake-up does not subscribe the handlers twice.
    follower.Awake(nullptr);
    SendBoth();
    EXPECT_EQ(follower.updates, 2);
    EXPECT_EQ(Subscribers<Events::LogicUpdate>(space), 1u);
}

TEST_F(SpaceSubscriptionTest, AComponentRemovedBeforeTheWakeIsNotCalled)
{
    auto follower = std::make_unique<Follower>(object);
    EXPECT_EQ(Subscribers<Events::Awake>(*object), 1u);
    // The Awake handler must go with the component, or the SendAwake below would call into freed
    // memory.
    follower.reset();
    EXPECT_EQ(Subscribers<Events::Awake>(*object), 0u);
    object->SendAwake();
    EXPECT_EQ(Subscribers<Events::LogicUpdate>(space), 0u);
}

TEST_F(SpaceSubscriptionTest, LeavesTheSpaceItJoinedAfterTheOwnerMoved)
{
    GameObject other("Other Level");
    auto follower = std::make_unique<Follower>(object);
    object->SendAwake();
    // The owner now belongs to another space, but the handlers still sit in the first. Leaving
    // must use the space that was joined; asking the owner for its current one would miss them.
    other.AddChild(object);
    ASSERT_EQ(object->GetSpace(), &other);
    follower.reset();
    EXPECT_EQ(Subscribers<Events::LogicUpdate>(space), 0u);
    EXPECT_EQ(Subscribers<Events::DebugDraw>(space), 0u);
}

TEST_F(SpaceSubscriptionTest, AComponentDeletedDuringTheSendIsNotCalledAgain)
{
    std::string calls;
    Follower first(object);
    auto second = std::make_unique<Follower>(object);
    Follower third(object);
    object->SendAwake();
    // The first handler deletes the second component in the middle of the send. The send must skip
    // the deleted one and still reach the third, which gives "13".
    first.onUpdate = [&] {
        calls += '1';
        second.reset();
    };
    second->onUpdate = [&] { calls += '2'; };
    third.onUpdate = [&] { calls += '3'; };
    Events::SendEvent(&space, Events::LogicUpdate{});
    EXPECT_EQ(calls, "13");
    EXPECT_EQ(Subscribers<Events::LogicUpdate>(space), 2u);
    EXPECT_EQ(Subscribers<Events::DebugDraw>(space), 2u);
}

TEST_F(SpaceSubscriptionTest, AnOwnerOutsideASpaceSubscribesNothing)
{
    GameObject loose("Loose");
    Follower follower(&loose);
    loose.SendAwake();
    // The wake did arrive, so the missing subscription comes from the missing space.
    EXPECT_EQ(follower.wakes, 1);
    EXPECT_EQ(follower.subscription.Space(), nullptr);
    EXPECT_EQ(Subscribers<Events::LogicUpdate>(loose), 0u);
}

TEST_F(SpaceSubscriptionTest, TheStaticFormUsesTheSpaceItIsGiven)
{
    using Updates = SpaceSubscription<Events::LogicUpdate>;
    Follower follower(object);
    // The static form puts the handler on the given space at once, without waiting for a wake-up.
    // A null space is ignored, so the event below is counted once.
    Updates::SubscribeTo<&Follower::OnLogicUpdate>(&space, &follower);
    Updates::SubscribeTo<&Follower::OnLogicUpdate>(nullptr, &follower);
    Events::SendEvent(&space, Events::LogicUpdate{});
    EXPECT_EQ(follower.updates, 1);
    Updates::UnsubscribeFrom(&space, &follower);
    EXPECT_EQ(Subscribers<Events::LogicUpdate>(space), 0u);
    // UnsubscribeFrom also removes the Awake handler that the constructor put on the owner.
    EXPECT_EQ(Subscribers<Events::Awake>(*object), 0u);
}

} // namespace
