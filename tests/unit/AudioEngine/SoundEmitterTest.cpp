// The sound emitter's queues: what the flush in the audio step does, and in which order.
#include "support/AudioEngineFixture.h"

#include "AudioEngine/AudioUpdate.h"
#include "AudioEngine/SoundEmitter.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Transform.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KestrinEngine;
using KestrinTest::Rms;
using KestrinTest::SineRms;

namespace {

// Queues requests on an emitter, sends one audio step through the space, and checks what reached
// the bank by counting live instances or measuring the mix. Waking the object is what subscribes
// its emitter to the step, so requests made on an emitter that never woke stay queued. Tests share
// no state with each other, but inside a test the instances live on between steps and have to be
// stopped before the next count.
class SoundEmitterTest : public KestrinTest::AudioEngineFixture {
protected:
    void SetUp() override
    {
        // The base sets up the bank and cue that AddSoundEvent needs, so it goes first.
        AudioEngineFixture::SetUp();
        AddSoundEvent("Music", 1, "Paused");
        AddSoundEvent("Beep", 0);
        object_ = space_.AddChild(new GameObject("Speaker"));
        emitter_ = object_->AddComponent<SoundEmitter>();
        object_->SendAwake();
    }

    void AudioStep()
    {
        // The event carries a plain pointer; the fixture keeps ownership of the bank.
        const Events::AudioUpdate event{bank_.get()};
        Events::SendEvent(&space_, event);
    }

    // The space owns the tree, so the two pointers below are good only while their object and
    // component remain in it.
    GameObject space_{"Space"};
    GameObject* object_ = nullptr;
    SoundEmitter* emitter_ = nullptr;
};

TEST_F(SoundEmitterTest, FlushOrderIsVariablesThenDistancePlaysThenCommands)
{
    using Step = std::function<void(SoundEmitter&)>;
    // Each case queues all its steps before a single flush, and live is the instance count right
    // after it. In "play both, fade one" two instances start, but the one told to fade leaves the
    // live list at once, so the count is 1 although its tail may still be heard.
    const struct {
        const char* name;
        std::vector<Step> steps;
        size_t live;
    } cases[] = {
        {"play", {[](SoundEmitter& e) { e.PlaySoundEvent("Music"); }}, 1},
        {"play then stop",
         {[](SoundEmitter& e) { e.PlaySoundEvent("Music"); },
          [](SoundEmitter& e) { e.StopSoundEventImmediate("Music"); }},
         0},
        {"stop then play",
         {[](SoundEmitter& e) { e.StopSoundEventFadeOut("Music"); },
          [](SoundEmitter& e) { e.PlaySoundEvent("Music"); }},
         1},
        {"play then stop all",
         {[](SoundEmitter& e) { e.PlaySoundEvent("Music"); }, [](SoundEmitter& e) { e.StopAllSoundEventsImmediate(); }},
         0},
        {"stop all then play",
         {[](SoundEmitter& e) { e.StopAllSoundEventsFadeOut(); }, [](SoundEmitter& e) { e.PlaySoundEvent("Beep"); }},
         1},
        {"play both, fade one",
         {[](SoundEmitter& e) { e.PlaySoundEvent("Music"); }, [](SoundEmitter& e) { e.PlaySoundEvent("Beep"); },
          [](SoundEmitter& e) { e.StopSoundEventFadeOut("Beep"); }},
         1},
        // A stop queued after a distance play still runs after it: distance plays go first.
        {"stop, then distance play",
         {[](SoundEmitter& e) { e.StopSoundEventImmediate("Beep"); },
          [](SoundEmitter& e) { e.PlaySoundEventDistance("Beep", nullptr); }},
         0},
        {"unknown name", {[](SoundEmitter& e) { e.PlaySoundEvent("Nobody"); }}, 0},
    };
    for (const auto& c : cases) {
        for (const Step& step : c.steps)
            step(*emitter_);
        AudioStep();
        EXPECT_EQ(cue_->LiveInstanceCount(), c.live) << c.name;
        EXPECT_TRUE(emitter_->Commands().empty() && emitter_->DistancePlays().empty()) << c.name;
        // The cases share one cue, so an instance left running would be added to the next case's
        // count.
        bank_->StopSoundEventImmediately("Music");
        bank_->StopSoundEventImmediately("Beep");
        ASSERT_EQ(cue_->LiveInstanceCount(), 0u);
    }
}

TEST_F(SoundEmitterTest, VariableQueuedAfterAPlayIsSetBeforeItStarts)
{
    emitter_->PlaySoundEvent("Music");
    emitter_->SetGlobalVariable("Paused", 1.0f);
    AudioStep();
    EXPECT_FLOAT_EQ(bank_->FindGlobalVariable("Paused")->value, 1.0f);
    // Music has amplitude 0.4 and a "Paused" value of 1 scales it by 0.25, giving 0.1. The mix is
    // measured with no settling time first, so a start at the old level would raise the result.
    EXPECT_NEAR(Rms(Mix(200)), SineRms(0.4 * 0.25), 0.01); // the first samples already have the new level
}

TEST_F(SoundEmitterTest, DistancePlayMarksPositionalWithOrWithoutASource)
{
    GameObject* rock = space_.AddChild(new GameObject("Rock"));
    rock->GetComponent<Transform>()->SetTranslation(glm::vec3(200.0f, 0.0f, 0.0f));
    emitter_->PlaySoundEventDistance("Beep", rock);
    AudioStep();
    EXPECT_TRUE(bank_->FindSoundEvent("Beep")->positional);
    // With no listener set, distance is taken from the origin: 200 of 400 units gives gain 0.5,
    // which turns the beep's amplitude of 0.5 into 0.25.
    EXPECT_NEAR(SettledRms(100), SineRms(0.25), 0.01);
    bank_->StopSoundEventImmediately("Beep");
    cue_->Update3D(0, 0, 0); // the stopped record leaves the positional map
    ASSERT_EQ(cue_->PositionalInstanceCount(), 0u);

    emitter_->PlaySoundEventDistance("Beep", nullptr);
    AudioStep();
    EXPECT_NEAR(SettledRms(100), SineRms(0.5), 0.01); // no source: no distance parameter
    bank_->StopSoundEventImmediately("Beep");

    // A source deleted before the flush is not read: the play goes without a distance.
    emitter_->PlaySoundEventDistance("Beep", rock);
    // Delete only marks the object and DestroyMarked frees it, so rock must not be used after the
    // next line. The queued request has to notice the loss by itself.
    rock->Delete();
    space_.DestroyMarked();
    AudioStep();
    EXPECT_EQ(cue_->PositionalInstanceCount(), 0u);
    EXPECT_NEAR(SettledRms(100), SineRms(0.5), 0.01);
}

TEST_F(SoundEmitterTest, TwoEmittersFlushInTheOrderTheySubscribed)
{
    GameObject* second = space_.AddChild(new GameObject("Second"));
    SoundEmitter* later = second->AddComponent<SoundEmitter>();
    second->SendAwake();
    // Queued in the opposite order to the flush. If the order of the calls decided, the play would
    // be stopped and the count would be 0.
    later->PlaySoundEvent("Music");
    emitter_->StopSoundEventImmediate("Music");
    AudioStep();
    EXPECT_EQ(cue_->LiveInstanceCount(), 1u); // the first emitter's stop ran before the second's play
}

TEST_F(SoundEmitterTest, QueuesAreBoundedWhenNothingFlushes)
{
    // Goes 40 past the limit, so entries 0 to 39 are dropped from each queue and the last one kept
    // has index kMaxQueued + 39. Repeated sets of the same variable are not merged, which is why
    // "Wind" fills its queue too.
    for (size_t i = 0; i < SoundEmitter::kMaxQueued + 40; ++i) {
        emitter_->PlaySoundEvent("Beep" + std::to_string(i));
        emitter_->SetGlobalVariable("Wind", static_cast<float>(i));
        emitter_->PlaySoundEventDistance("Beep", nullptr);
    }
    EXPECT_EQ(emitter_->Commands().size(), SoundEmitter::kMaxQueued);
    EXPECT_EQ(emitter_->VariableSets().size(), SoundEmitter::kMaxQueued);
    EXPECT_EQ(emitter_->DistancePlays().size(), SoundEmitter::kMaxQueued);
    EXPECT_EQ(emitter_->Commands().front().eventName, "Beep40"); // the oldest went first
    EXPECT_EQ(emitter_->Commands().back().eventName, "Beep" + std::to_string(SoundEmitter::kMaxQueued + 39));
}

TEST_F(SoundEmitterTest, WithoutAnAwakeOrABankNothingPlays)
{
    GameObject* sleeper = space_.AddChild(new GameObject("Sleeper"));
    SoundEmitter* unwoken = sleeper->AddComponent<SoundEmitter>();
    unwoken->PlaySoundEvent("Beep");
    AudioStep();
    EXPECT_EQ(unwoken->Commands().size(), 1u); // never subscribed: never flushed
    EXPECT_EQ(cue_->LiveInstanceCount(), 0u);

    emitter_->PlaySoundEvent("Beep");
    const Events::AudioUpdate noBank{nullptr};
    Events::SendEvent(&space_, noBank);
    // Without a bank the requests are dropped, not kept, so they cannot all start late when a bank
    // is present again.
    EXPECT_TRUE(emitter_->Commands().empty());
    EXPECT_EQ(cue_->LiveInstanceCount(), 0u);
}

TEST_F(SoundEmitterTest, RemovedEmitterLeavesItsListeners)
{
    // The listener is a component of the space, and its one subscriber is the emitter woken in
    // SetUp.
    auto* audio = space_.GetComponent<Events::EventListener<Events::AudioUpdate>>();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->SubscriberCount(), 1u);
    object_->RemoveComponentById(TypeId<SoundEmitter>::id);
    EXPECT_EQ(audio->SubscriberCount(), 0u);
    // Nothing is compared after this step: it is run to show that sending the event with no
    // subscriber left does not call the removed emitter.
    AudioStep();

    // Removed before its object woke, it is not called by a later Awake.
    GameObject* sleeper = space_.AddChild(new GameObject("Sleeper"));
    sleeper->AddComponent<SoundEmitter>();
    sleeper->RemoveComponentById(TypeId<SoundEmitter>::id);
    sleeper->SendAwake();
    EXPECT_EQ(audio->SubscriberCount(), 0u);
}

} // namespace
