// Sound events: holders on several cues, stops that skip or refuse holders without an event path,
// event names read from the bank, and parameters that follow global variables.
#include "support/AudioEngineFixture.h"

#include "Core/Messages.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::Rms;
using KestrinTest::SineRms;

namespace {

// Adds two cues to the bank the base fixture loads, so that one SoundEvent can be given several
// holders. empty_ makes a holder without an event path, while second_ makes one that can play
// beside cue_. The bank's list owns both cues and the fixture only borrows them.
class SoundEventTest : public KestrinTest::AudioEngineFixture {
protected:
    void SetUp() override
    {
        AudioEngineFixture::SetUp();
        // A bank that loads but has no events: its holders get no path.
        bank_->banks.push_back(std::make_unique<BankCue>("Strings", "Master Bank.strings.bank"));
        // The pointer stays good when the next push_back grows the list, because the vector moves
        // its unique_ptrs and not the cues they own.
        empty_ = bank_->banks.back().get();
        bank_->banks.push_back(std::make_unique<BankCue>("Second", "Master Bank.bank"));
        second_ = bank_->banks.back().get();
    }

    BankCue* empty_ = nullptr;
    BankCue* second_ = nullptr;
};

TEST_F(SoundEventTest, PlayingStartsOneInstanceOnEachHoldersCue)
{
    SoundEvent event("Both");
    event.AddCue(cue_);
    event.AddCue(second_);
    // A null cue still takes a holder slot, hence three holders below. Play has to pass over it.
    event.AddCue(nullptr);
    ASSERT_EQ(event.holders.size(), 3u);
    EXPECT_EQ(event.holders[0]->eventPath, "event:/SFX/Beep");
    ASSERT_EQ(event.GetParameters(0)->size(), 1u);
    EXPECT_STREQ((*event.GetParameters(0))[0].values.name, "Distance");
    event.Play(0, 0, 0, nullptr);
    EXPECT_EQ(cue_->LiveInstanceCount(), 1u);
    EXPECT_EQ(second_->LiveInstanceCount(), 1u);
    // The two instances sound in step, so their amplitudes add and the level is twice that of one.
    // A single instance would give half of it.
    EXPECT_NEAR(SettledRms(100), 2 * SineRms(0.5), 0.02);
    event.Stop();
    EXPECT_EQ(cue_->LiveInstanceCount() + second_->LiveInstanceCount(), 0u);
}

TEST_F(SoundEventTest, HolderWithoutEventPathStopsTheImmediateWalk)
{
    SoundEvent event("Broken");
    event.AddCue(cue_);
    event.AddCue(empty_);
    event.AddCue(second_);
    EXPECT_TRUE(event.holders[1]->eventPath.empty());
    // An existing holder without a path gives an empty list. A holder that does not exist gives
    // null instead, as EventSelectionAndNames checks.
    EXPECT_TRUE(event.GetParameters(1)->empty());
    event.Play(0, 0, 0, nullptr);
    ASSERT_EQ(cue_->LiveInstanceCount(), 1u);
    ASSERT_EQ(second_->LiveInstanceCount(), 1u);

    std::vector<std::pair<std::string, int>> messages;
    SetMessageSink([&](const std::string& text, int level) { messages.emplace_back(text, level); });
    event.StopImmediately();
    // The sink holds a reference to the local messages vector, so it is taken out before that
    // vector goes out of scope.
    SetMessageSink(nullptr);
    EXPECT_EQ(cue_->LiveInstanceCount(), 0u); // before the faulty holder: stopped
    EXPECT_EQ(second_->LiveInstanceCount(), 1u); // after it: not reached
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].first.find("Missing Event Name"), std::string::npos);
    EXPECT_NE(messages[0].first.find("Broken"), std::string::npos);
    EXPECT_EQ(messages[0].second, Error);

    SoundEvent onlyEmpty("Quiet");
    onlyEmpty.AddCue(empty_);
    onlyEmpty.Stop(); // skipped silently
}

TEST_F(SoundEventTest, EventSelectionAndNames)
{
    SoundEvent event("Music");
    event.AddCue(cue_);
    event.SetEventToUse(0, 1);
    EXPECT_EQ(event.holders[0]->eventToUse, 1);
    EXPECT_EQ(event.GetEventName(0), "event:/Music/MainMusic");
    EXPECT_STREQ((*event.GetParameters(0))[0].values.name, "Paused");

    // Each row has one index out of range, either the holder (4, -1) or the event (9, -1). The
    // choice made above, 1, has to survive all four.
    const struct {
        int holder;
        int eventIndex;
    } ignored[] = {{0, 9}, {0, -1}, {4, 0}, {-1, 0}};
    for (const auto& c : ignored) {
        event.SetEventToUse(c.holder, c.eventIndex);
        EXPECT_EQ(event.holders[0]->eventToUse, 1) << c.holder << " " << c.eventIndex;
    }
    EXPECT_EQ(event.GetEventName(3), "");
    EXPECT_EQ(event.GetParameters(3), nullptr);

    BankCue failed("Failed", "Missing.bank");
    SoundEvent lost("Lost");
    lost.AddCue(&failed);
    // A cue whose bank did not load gives this text in place of a name, so a non-empty result is
    // not proof of a real event.
    EXPECT_EQ(lost.GetEventName(0), "No Bank inside of Bank cue!");
    EXPECT_EQ(SoundEvent("None").GetParameters(0), nullptr);

    // A new cue keeps the event index and path until the event is chosen again.
    event.SetCue(second_, 0);
    EXPECT_EQ(event.holders[0]->cue, second_);
    EXPECT_EQ(event.holders[0]->eventToUse, 1);
    // The parameter list does follow the new cue: it began with Paused before SetCue and begins
    // with Distance now, although eventToUse still reads 1.
    EXPECT_STREQ((*event.GetParameters(0))[0].values.name, "Distance");
    event.SetCue(cue_, 5); // no such holder: nothing changes
    EXPECT_EQ(event.holders[0]->cue, second_);
    // The result is the address of the cue's own path list, not a copy. A cue that this event does
    // not hold gives null.
    EXPECT_EQ(event.FindCueEvents(second_), &second_->eventPaths);
    EXPECT_EQ(event.FindCueEvents(empty_), nullptr);
    SoundEvent fresh("Fresh");
    // With no holders yet, SetCue at index 0 creates the first one. Index 5 above was ignored
    // because it lies past the end.
    fresh.SetCue(cue_, 0);
    ASSERT_EQ(fresh.holders.size(), 1u);
    EXPECT_EQ(fresh.holders[0]->cue, cue_);
}

TEST_F(SoundEventTest, ParameterFollowsItsGlobalVariableAtTheNextPlay)
{
    SoundEvent* music = AddSoundEvent("MainMusic", 1, "Paused");
    bank_->SetGlobalVariable("Paused", 1.0f);
    bank_->PlaySoundEvent("MainMusic", nullptr);
    // With Paused at 1 the level is 0.4 * 0.25 = 0.1 of full amplitude. Without the global value
    // it is the plain 0.4, well outside the 0.01 tolerance.
    EXPECT_NEAR(SettledRms(200), SineRms(0.4 * 0.25), 0.01);
    (*music->GetParameters(0))[0].globalValue = nullptr; // marked as global but unset: the default applies
    // Applies the parameters again to the event that is already playing; there is no second
    // PlaySoundEvent here.
    bank_->UpdateSoundEvent("MainMusic");
    EXPECT_NEAR(SettledRms(200), SineRms(0.4), 0.01);
}

} // namespace
