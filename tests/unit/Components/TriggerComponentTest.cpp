// Sound triggers: the sound actions in order, the player told the contact ended, the trigger's removal with
// its children, who counts as the player, a trigger without an emitter, and copies.
#include "Components/TriggerComponent.h"
#include "AudioEngine/SoundEmitter.h"
#include "Core/EventListener.h"
#include "Core/Messages.h"
#include "support/PhysicsScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::PhysicsScene;

namespace {

// Sends contacts to a sound trigger and checks what it queues on its SoundEmitter, what the player
// hears and that the trigger is removed. The constructor overlaps a 4 x 4 trigger box with a
// moving player named "Idrazel", wakes the scene and then watches the player, whose events go to
// the scene's log. Touch delivers a contact by hand, and one test uses the scene's contact pass
// instead. A fired trigger is only marked for destruction, so its emitter can still be read until
// DestroyMarked. The objects belong to scene_, and the fixture's pointers merely refer to them.
class TriggerComponentTest : public ::testing::Test {
protected:
    TriggerComponentTest()
    {
        triggerObject_ = scene_.AddBox("trigger", {0.0f, 0.0f}, {4.0f, 4.0f});
        emitter_ = triggerObject_->AddComponent<SoundEmitter>();
        trigger_ = triggerObject_->AddComponent<TriggerComponent>();
        player_ = scene_.AddBox("Idrazel", {0.0f, 0.0f}, {1.0f, 1.0f}, PhysicsScene::Body::Moving);
        scene_.Wake();
        scene_.Watch(player_);
    }
    // One test installs a sink that writes to a local vector; clearing it here keeps later
    // messages, also those from the scene's own destruction, away from that dead vector.
    ~TriggerComponentTest() override { SetMessageSink({}); }

    // Turns on all seven actions, each with its own name or value, so that a swapped or dropped
    // one shows in the comparisons.
    void SetEverything()
    {
        TriggerComponent& t = *trigger_;
        t.DoSetVar1 = t.DoSetVar2 = t.DoSetVar3 = true;
        t.DoPlaySound = t.DoStopSound = t.DoStopAllSounds = t.DoUpdateSound = true;
        t.SoundVar1 = "one";
        t.SoundVar2 = "two";
        t.SoundVar3 = "three";
        t.SoundVarValue1 = 1.0f;
        t.SoundVarValue2 = 2.0f;
        t.SoundVarValue3 = 3.0f;
        t.PlayEvent = "Play";
        t.StopEvent = "Stop";
        t.UpdateEvent = "Update";
    }
    // Puts the other object first or second in the event, because the trigger has to find the
    // player on either side.
    void Touch(GameObject* other, bool otherAsOwner = true)
    {
        const Events::CollisionStarted started = otherAsOwner ? Events::CollisionStarted{other, triggerObject_, {}}
                                                              : Events::CollisionStarted{triggerObject_, other, {}};
        Events::SendEvent(triggerObject_, started);
    }
    // Gives each queued command as its type number, a blank and the event name; a command without
    // a name therefore ends in the blank, as in "6 ".
    std::vector<std::string> Commands() const
    {
        std::vector<std::string> commands;
        for (const auto& command : emitter_->Commands())
            commands.push_back(std::to_string(command.type) + " " + command.eventName);
        return commands;
    }

    PhysicsScene scene_;
    GameObject* triggerObject_ = nullptr;
    GameObject* player_ = nullptr;
    SoundEmitter* emitter_ = nullptr;
    TriggerComponent* trigger_ = nullptr;
};

} // namespace

TEST_F(TriggerComponentTest, EveryActionIsQueuedInOrderAndTheTriggerGoes)
{
    SetEverything();
    GameObject* child = triggerObject_->AddChild(new GameObject("child"));
    // The trigger comes first in this event, and the next test puts the player first. Both expect
    // the same log line, so the player is named first in the Ended event whichever side it was on.
    Touch(player_, false);
    const auto& variables = emitter_->VariableSets();
    ASSERT_EQ(variables.size(), 3u);
    EXPECT_EQ(variables[0].name, "one");
    EXPECT_FLOAT_EQ(variables[0].value, 1.0f);
    EXPECT_EQ(variables[1].name, "two");
    EXPECT_FLOAT_EQ(variables[1].value, 2.0f);
    EXPECT_EQ(variables[2].name, "three");
    EXPECT_FLOAT_EQ(variables[2].value, 3.0f);
    // The queue follows a fixed order: play, stop, stop all, update.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"0 Play", "4 Stop", "6 ", "2 Update"}));
    EXPECT_EQ(scene_.TakeLog(), std::vector<std::string>{"Idrazel: Ended Idrazel trigger"});
    EXPECT_TRUE(triggerObject_->IsMarkedForDestruction());
    EXPECT_TRUE(child->IsMarkedForDestruction());
    // Until this call the trigger and its child are only marked; afterwards the space no longer
    // finds the trigger.
    scene_.DestroyMarked();
    EXPECT_EQ(scene_.Space().FindChild("trigger"), nullptr);
}

TEST_F(TriggerComponentTest, WithoutFlagsThePlayerIsStillToldAndTheTriggerGoes)
{
    // No flag has been set, so this also checks that the actions are off by default.
    Touch(player_, true);
    EXPECT_TRUE(emitter_->Commands().empty());
    EXPECT_TRUE(emitter_->VariableSets().empty());
    EXPECT_EQ(scene_.TakeLog(), std::vector<std::string>{"Idrazel: Ended Idrazel trigger"});
    EXPECT_TRUE(triggerObject_->IsMarkedForDestruction());
}

TEST_F(TriggerComponentTest, OnlyTheObjectNamedExactlyIdrazelCounts)
{
    SetEverything();
    // Near misses in case and in length, each tried on both sides of the event. A single match
    // would mark the trigger.
    for (const char* name : {"idrazel", "Idrazel2", "Idraze", "IDRAZEL"}) {
        GameObject* other = scene_.AddBox(name, {0.0f, 0.0f}, {1.0f, 1.0f});
        Touch(other, true);
        Touch(other, false);
    }
    EXPECT_TRUE(emitter_->Commands().empty());
    EXPECT_FALSE(triggerObject_->IsMarkedForDestruction());
}

TEST_F(TriggerComponentTest, TheRealContactPassFiresIt)
{
    trigger_->DoPlaySound = true;
    trigger_->PlayEvent = "Chime";
    // No Touch here: the boxes already overlap at the origin, the player's 1 x 1 inside the
    // trigger's 4 x 4, so the pass itself has to report the contact.
    scene_.CollisionPass();
    EXPECT_EQ(Commands(), std::vector<std::string>{"0 Chime"});
    EXPECT_TRUE(triggerObject_->IsMarkedForDestruction());
}

TEST_F(TriggerComponentTest, WithoutAnEmitterTheSoundsAreSkippedAndReported)
{
    std::vector<std::string> warnings;
    SetMessageSink([&](const std::string& text, int level) {
        if (level == Warning)
            warnings.push_back(text);
    });
    // After this emitter_ no longer refers to a component of the trigger, so the test reads only
    // the warnings and the mark.
    triggerObject_->RemoveComponentById(TypeId<SoundEmitter>::id);
    SetEverything();
    Touch(player_);
    // One warning covers all seven actions rather than one for each.
    EXPECT_EQ(warnings,
              std::vector<std::string>{"Trigger \"trigger\" has no SoundEmitter: its sound actions are skipped"});
    EXPECT_TRUE(triggerObject_->IsMarkedForDestruction());
}

TEST_F(TriggerComponentTest, ACopyTakesEveryFlagValueAndName)
{
    SetEverything();
    GameObject* copy = scene_.Space().AddChild(new GameObject("copy"));
    // The target starts without a TriggerComponent, so CopyFrom has to add it as well as fill it.
    // Nothing has touched the source, which is still unmarked.
    copy->CopyFrom(*triggerObject_);
    const TriggerComponent* c = copy->GetComponent<TriggerComponent>();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->DoSetVar1 && c->DoSetVar2 && c->DoSetVar3 && c->DoPlaySound && c->DoStopSound &&
                c->DoStopAllSounds && c->DoUpdateSound);
    EXPECT_FLOAT_EQ(c->SoundVarValue1, 1.0f);
    EXPECT_FLOAT_EQ(c->SoundVarValue2, 2.0f);
    EXPECT_FLOAT_EQ(c->SoundVarValue3, 3.0f);
    // Joining the three names checks them at once: a missing or swapped one changes the text.
    EXPECT_EQ(c->SoundVar1 + c->SoundVar2 + c->SoundVar3, "onetwothree");
    EXPECT_EQ(c->PlayEvent + c->StopEvent + c->UpdateEvent, "PlayStopUpdate");
}
