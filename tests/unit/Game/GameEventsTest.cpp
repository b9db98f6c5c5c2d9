// The game's events through the routes it installs into the lower layers: a checkpoint reached goes to the
// reaching object's space, and the grapple component hears its own GrappleStarted and GrappleEnded and leaves
// their listeners when it goes.
#include "Game/GameEvents.h"
#include "Components/GrappleComponent.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Game/GameEventRoutes.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using namespace KestrinEngine::Events;

TEST(GameEvents, CheckpointGoesToTheSpaceOnlyWhenItListens)
{
    class CheckpointProbe : public Component {
    public:
        using Component::Component;
        void OnCheckpoint(const CheckpointReached* event) { reached = event->Checkpoint; }
        GameObject* reached = nullptr;
    };
    GameObject space("Space");
    GameObject* player = space.AddChild(new GameObject("player"));
    GameObject* flag = space.AddChild(new GameObject("flag"));
    ReachCheckpoint(player, flag);
    EXPECT_EQ(space.GetComponent<EventListener<CheckpointReached>>(), nullptr);

    CheckpointProbe probe(&space);
    space.AddComponent<EventListener<CheckpointReached>>()->Connect(&probe, &CheckpointProbe::OnCheckpoint);
    ReachCheckpoint(player, flag);
    EXPECT_EQ(probe.reached, flag);

    GameObject loose("loose");
    ReachCheckpoint(&loose, flag); // no space: nothing happens
}

// The component names neither event: waking, it is connected to its owner's listeners by the game's route, so
// the records the game sends attach and detach it; deleted, it leaves both listeners.
TEST(GameEvents, TheGrappleHearsItsEventsThroughTheGamesRoutes)
{
    GameObject space("Space");
    GameObject* player = space.AddChild(new GameObject("player"));
    GameObject* ceiling = space.AddChild(new GameObject("ceiling"));
    auto* grapple = player->AddComponent<GrappleComponent>();
    player->SendAwake();
    auto* started = player->GetComponent<EventListener<GrappleStarted>>();
    auto* ended = player->GetComponent<EventListener<GrappleEnded>>();
    ASSERT_NE(started, nullptr) << "the game's route connects the grapple on waking";
    ASSERT_NE(ended, nullptr);
    EXPECT_EQ(started->SubscriberCount(), 1u);
    EXPECT_EQ(ended->SubscriberCount(), 1u);

    SendEvent(player, GrappleStarted{player, ceiling, {0.0f, 30.0f, 0.0f}});
    EXPECT_TRUE(grapple->IsAttached());
    EXPECT_EQ(grapple->GetObjectGrappledTo(), ceiling);
    EXPECT_EQ(grapple->GrapplePoint, glm::vec3(0.0f, 30.0f, 0.0f));
    EXPECT_FLOAT_EQ(grapple->GetRopeLength(), 30.0f);

    SendEvent(player, GrappleEnded{player, ceiling});
    EXPECT_FALSE(grapple->IsAttached());
    EXPECT_EQ(grapple->GetObjectGrappledTo(), nullptr);

    player->RemoveComponentById(TypeId<GrappleComponent>::id);
    EXPECT_EQ(started->SubscriberCount(), 0u);
    EXPECT_EQ(ended->SubscriberCount(), 0u);
}
