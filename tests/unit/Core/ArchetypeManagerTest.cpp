// Archetypes: spawning copies into the level space, the missing-archetype message, and the wake-up of
// spawned copies at the start of the next frame.
#include "Core/ArchetypeManager.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Core/Transform.h"
#include "support/FakeSerializationHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::FakeSerializationHost;

namespace {

// Records the Awake it receives and runs an optional action then.
class AwakeProbe : public Component {
public:
    // The probe takes the object as its owner but is not added to it as a component: it only
    // subscribes to that object's own Awake listener. The log is kept by reference, so it has to
    // outlive the probe.
    AwakeProbe(GameObject* owner, std::vector<std::string>& log) : Component(owner), log_(log)
    {
        owner->AddComponent<Events::EventListener<Events::Awake>>()->Connect(this, &AwakeProbe::OnAwake);
    }
    void OnAwake(const Events::Awake*)
    {
        // Copies of one archetype share the name "Crate", so the id is added to tell them apart in
        // the log.
        log_.push_back(GetOwner()->GetName() + "#" + std::to_string(GetOwner()->GetID()));
        // Calling an empty std::function throws, hence the check. The entry is logged first, so
        // whatever the action spawns comes after it.
        if (action)
            action();
    }
    std::function<void()> action;

private:
    std::vector<std::string>& log_;
};

class ArchetypeManagerTest : public ::testing::Test {
protected:
    // The host needs its level space and the table its prototype before a test calls Spawn. The
    // prototype goes straight into the table, under the name that the tests spawn by.
    ArchetypeManagerTest()
    {
        host_.levelSpace = &space_;
        auto* crate = new GameObject("Default");
        crate->SetName("Crate");
        // Three different values, so a copy with swapped or dropped axes would not compare equal.
        crate->GetComponent<Transform>()->SetTranslation(glm::vec3(3.0f, 4.0f, 5.0f));
        crate->SetSerialize(false);
        manager_.Table()["Crate"] = crate;
    }
    ~ArchetypeManagerTest() override
    {
        // This body runs before the members are destroyed, so the probes go while the log they
        // refer to still exists.
        for (AwakeProbe* probe : probes_)
            delete probe;
        // A test's sink may capture its local vector by reference; the empty sink drops it before
        // a later message could reach a vector that is gone.
        SetMessageSink({});
    }

    // Gives the copy a subscriber to its own Awake listener.
    AwakeProbe* Watch(GameObject* object)
    {
        // The vector holds pointers rather than probes, because each probe has handed its own
        // address to a listener and must not move when the vector grows.
        probes_.push_back(new AwakeProbe(object, woken_));
        return probes_.back();
    }
    // Builds the same text as the probe's log entry. It reads the object, so the object must still
    // exist.
    std::string Woken(const GameObject* object) const
    {
        return object->GetName() + "#" + std::to_string(object->GetID());
    }

    // Members are destroyed in reverse order: the manager goes before the host it points to, and
    // both before the space.
    GameObject space_{"Space"};
    FakeSerializationHost host_;
    ArchetypeManager manager_{&host_};
    std::vector<std::string> woken_;
    std::vector<AwakeProbe*> probes_;
};

} // namespace

TEST_F(ArchetypeManagerTest, SpawnCopiesThePrototypeIntoTheLevelSpace)
{
    GameObject* copy = manager_.Spawn("Crate");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetName(), "Crate");
    EXPECT_FALSE(copy->GetSerialize());
    EXPECT_EQ(copy->GetParent(), &space_);
    // The copy is a direct child of the space, so its parent and its space are the same object
    // here.
    EXPECT_EQ(copy->GetSpace(), &space_);
    ASSERT_EQ(space_.GetChildren().size(), 1u);
    EXPECT_EQ(space_.GetChildren()[0], copy);
    EXPECT_EQ(copy->GetComponent<Transform>()->GetTranslation(), glm::vec3(3.0f, 4.0f, 5.0f));
    EXPECT_NE(copy, manager_.Table()["Crate"]);
    // Spawning only queues the wake-up; the copy counts as pending until AwakeSpawned is called.
    EXPECT_EQ(manager_.PendingAwakeCount(), 1u);
}

TEST_F(ArchetypeManagerTest, MissingOrRemovedArchetypesAreReportedAndSpawnNothing)
{
    std::vector<std::pair<std::string, int>> messages;
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    EXPECT_EQ(manager_.Spawn("Boulder"), nullptr);
    manager_.RemoveArchetype("Crate");
    // The key stays with a null pointer. The count comes first because operator[] in the next
    // check would itself insert a null entry for a missing key.
    EXPECT_EQ(manager_.Table().count("Crate"), 1u);
    EXPECT_EQ(manager_.Table()["Crate"], nullptr);
    EXPECT_EQ(manager_.Spawn("Crate"), nullptr);
    // Removing a name the table does not hold leaves an empty entry behind.
    manager_.RemoveArchetype("Never");
    EXPECT_EQ(manager_.Spawn("Never"), nullptr);
    EXPECT_TRUE(space_.GetChildren().empty());
    // A refused spawn must not queue a wake-up either, or AwakeSpawned would have nothing to wake.
    EXPECT_EQ(manager_.PendingAwakeCount(), 0u);
    // A name that was not in the table, one removed from it and one removed without having been
    // there all give the same text. Three messages in total also show that RemoveArchetype reports
    // nothing itself.
    const std::vector<std::pair<std::string, int>> expected = {{"Archetype \"Boulder\" does not exist.", 4},
                                                               {"Archetype \"Crate\" does not exist.", 4},
                                                               {"Archetype \"Never\" does not exist.", 4}};
    EXPECT_EQ(messages, expected);
}

TEST_F(ArchetypeManagerTest, CopiesAreWokenOnceInSpawnOrderAtTheNextWakeUp)
{
    GameObject* first = manager_.Spawn("Crate");
    GameObject* second = manager_.Spawn("Crate");
    // Subscribing after the spawn is still in time, since Spawn does not send Awake.
    Watch(first);
    Watch(second);
    EXPECT_TRUE(woken_.empty());
    manager_.AwakeSpawned();
    EXPECT_EQ(woken_, (std::vector<std::string>{Woken(first), Woken(second)}));
    // The first call emptied the queue, so a second one wakes nobody again and the log stays at
    // two entries.
    manager_.AwakeSpawned();
    EXPECT_EQ(woken_.size(), 2u);
}

TEST_F(ArchetypeManagerTest, CopiesSpawnedWhileWakingWaitForTheNextWakeUp)
{
    GameObject* parent = manager_.Spawn("Crate");
    GameObject* child = nullptr;
    // The action runs inside AwakeSpawned, while the manager is still going through its queue.
    Watch(parent)->action = [&] {
        child = manager_.Spawn("Crate");
        Watch(child);
    };
    manager_.AwakeSpawned();
    ASSERT_NE(child, nullptr);
    // The child was spawned and watched during the pass, yet is not in the log: a pass wakes just
    // the copies queued when it began. This keeps a copy that spawns another on waking from
    // looping within one frame.
    EXPECT_EQ(woken_, (std::vector<std::string>{Woken(parent)}));
    EXPECT_EQ(manager_.PendingAwakeCount(), 1u);
    manager_.AwakeSpawned();
    EXPECT_EQ(woken_, (std::vector<std::string>{Woken(parent), Woken(child)}));
}

TEST_F(ArchetypeManagerTest, CopiesDeletedBeforeTheirWakeUpAreSkipped)
{
    GameObject* deleted = manager_.Spawn("Crate");
    GameObject* kept = manager_.Spawn("Crate");
    manager_.Spawn("Crate");
    Watch(kept);
    // The copy is destroyed while its wake-up is still queued, so the manager must find out that
    // it is gone instead of using the old pointer.
    deleted->Delete();
    space_.DestroyMarked();
    // A level switch empties the space: copies spawned before it are gone too.
    EXPECT_EQ(space_.GetChildren().size(), 2u);
    manager_.AwakeSpawned();
    // The third copy is still in the space but has no probe, so it leaves no entry.
    EXPECT_EQ(woken_, (std::vector<std::string>{Woken(kept)}));

    GameObject* late = manager_.Spawn("Crate");
    Watch(late);
    space_.MarkChildrenForDestruction();
    space_.DestroyMarked();
    manager_.AwakeSpawned();
    // The one entry is still that of the kept copy: the late one went with the rest of the space
    // before its turn.
    EXPECT_EQ(woken_.size(), 1u);
}
