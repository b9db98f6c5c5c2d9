// The bank engine measured through the offline mix: volumes and buses, distance plays, fades, global
// variables, name lookups, listener handling, and safety when the studio system is missing.
#include "support/AudioEngineFixture.h"

#include "Core/GameObject.h"
#include "Core/Transform.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using KestrinTest::Rms;
using KestrinTest::SineRms;

namespace {

class BankEngineTest : public KestrinTest::AudioEngineFixture { };

constexpr int kBeep = 0;
constexpr int kMusic = 1;
constexpr int kNothing = 2;

TEST_F(BankEngineTest, BusVolumesScaleWhatIsHeard)
{
    AddSoundEvent("Beep", kBeep);
    bank_->PlaySoundEvent("Beep", nullptr);
    const double full = SettledRms(200);
    EXPECT_NEAR(full, SineRms(0.5), 0.01);

    bank_->SetVCAVolume(0.5f, "SFX");
    EXPECT_NEAR(SettledRms(200) / full, 0.5, 0.02);
    EXPECT_FLOAT_EQ(bank_->GetVCAVolume("SFX"), 0.5f);
    bank_->SetVCAVolume(1.0f, "SFX");

    // The master volume sets both the instances and the four buses, so it attenuates twice.
    bank_->SetMasterVolume(0.5f);
    EXPECT_NEAR(SettledRms(200) / full, 0.25, 0.02);
    for (const char* bus : {"Music", "Ambiance", "SFX", "Dialogue"})
        EXPECT_FLOAT_EQ(bank_->GetVCAVolume(bus), 0.5f) << bus;
    EXPECT_FLOAT_EQ(bank_->masterVolume, 50.0f);
    EXPECT_FLOAT_EQ(bank_->GetVCAVolume("NoSuchBus"), 0.0f);
}

TEST_F(BankEngineTest, MasterVolumeZeroStartsNothingUntilRaised)
{
    AddSoundEvent("Beep", kBeep);
    bank_->SetMasterVolume(0.0f);
    bank_->PlaySoundEvent("Beep", nullptr);
    EXPECT_EQ(cue_->LiveInstanceCount(), 0u);
    bank_->SetMasterVolume(1.0f);
    bank_->PlaySoundEvent("Beep", nullptr);
    EXPECT_EQ(cue_->LiveInstanceCount(), 1u);
    EXPECT_NEAR(SettledRms(100), SineRms(0.5), 0.01);
}

TEST_F(BankEngineTest, DistancePlayAtHalfTheRangeIsAtTheCurvesLevel)
{
    AddSoundEvent("Beep", kBeep);
    GameObject space("Space");
    GameObject* listener = space.AddChild(new GameObject("Idrazel"));
    GameObject* source = space.AddChild(new GameObject("Rock"));
    listener->GetComponent<Transform>()->SetTranslation(glm::vec3(100.0f, 0.0f, 0.0f));
    source->GetComponent<Transform>()->SetTranslation(glm::vec3(300.0f, 0.0f, 0.0f));
    bank_->SetListener(listener);

    bank_->SetSoundEventPositional("Beep");
    bank_->PlaySoundEvent("Beep", source);
    EXPECT_NEAR(SettledRms(200), SineRms(0.25), 0.01); // 200 of 400 units: parameter 50, gain 0.5

    source->GetComponent<Transform>()->SetTranslation(glm::vec3(900.0f, 0.0f, 0.0f));
    bank_->UpdateListener();
    EXPECT_NEAR(SettledRms(100), 0.0, 0.002); // beyond the range: parameter 100, gain 0
    EXPECT_EQ(cue_->PositionalInstanceCount(), 1u);
}

TEST_F(BankEngineTest, DistanceWithoutListenerIsFromTheOrigin)
{
    AddSoundEvent("Beep", kBeep);
    GameObject space("Space");
    GameObject* source = space.AddChild(new GameObject("Rock"));
    source->GetComponent<Transform>()->SetTranslation(glm::vec3(0.0f, 300.0f, 0.0f));
    bank_->PlaySoundEvent("Beep", source);
    EXPECT_NEAR(SettledRms(200), SineRms(0.5 * 0.25), 0.01);
}

TEST_F(BankEngineTest, StoppedEventFallsSilentAfterItsFade)
{
    AddSoundEvent("MainMusic", kMusic);
    bank_->PlaySoundEvent("MainMusic", nullptr);
    EXPECT_GT(SettledRms(100), 0.2);
    EXPECT_TRUE(bank_->GetIsPlaying("MainMusic"));
    bank_->StopSoundEvent("MainMusic");
    EXPECT_FALSE(bank_->GetIsPlaying("MainMusic")); // the stopped record left the live list
    EXPECT_GT(Rms(Mix(150)), 0.02); // still fading
    Mix(160);
    EXPECT_EQ(Rms(Mix(200)), 0.0);
}

TEST_F(BankEngineTest, StopImmediatelySilencesAtOnce)
{
    AddSoundEvent("MainMusic", kMusic);
    bank_->PlaySoundEvent("MainMusic", nullptr);
    Mix(50);
    bank_->StopSoundEventImmediately("MainMusic");
    EXPECT_EQ(Rms(Mix(100)), 0.0);
}

TEST_F(BankEngineTest, PausedVariableChangesTheMusicParameter)
{
    AddSoundEvent("MainMusic", kMusic, "Paused");
    bank_->PlaySoundEvent("MainMusic", nullptr);
    const double playing = SettledRms(200);
    EXPECT_NEAR(playing, SineRms(0.4), 0.01);
    bank_->SetGlobalVariable("Paused", 1.0f);
    EXPECT_NEAR(SettledRms(200) / playing, 1.0, 0.01); // nothing changes before the update
    bank_->UpdateSoundEvent("MainMusic");
    EXPECT_NEAR(SettledRms(200) / playing, 0.25, 0.01);
    bank_->SetGlobalVariable("Paused", 0.0f);
    bank_->UpdateSoundEvent("MainMusic");
    EXPECT_NEAR(SettledRms(200) / playing, 1.0, 0.01);
    bank_->SetGlobalVariable("NoSuchVariable", 3.0f); // no match: nothing happens
}

// A parameter holds its variable by address: the address stays good however many variables are added after
// it, and the change of value still reaches the music.
TEST_F(BankEngineTest, AParametersVariableStaysTheSameRecordWhileTheListGrows)
{
    AddSoundEvent("MainMusic", kMusic, "Paused");
    GlobalVariable* paused = bank_->FindGlobalVariable("Paused");
    ASSERT_NE(paused, nullptr);
    for (int i = 0; i < 200; ++i)
        bank_->globalVariables.push_back(
            std::make_unique<GlobalVariable>(GlobalVariable{"Added " + std::to_string(i), 0.0f}));
    EXPECT_EQ(bank_->FindGlobalVariable("Paused"), paused);
    const ParameterValue& parameter = bank_->FindSoundEvent("MainMusic")->holders[0]->params[0];
    EXPECT_EQ(parameter.globalValue, paused);
    bank_->PlaySoundEvent("MainMusic", nullptr);
    const double playing = SettledRms(200);
    bank_->SetGlobalVariable("Paused", 1.0f);
    bank_->UpdateSoundEvent("MainMusic");
    EXPECT_NEAR(SettledRms(200) / playing, 0.25, 0.01);
}

// Removing a variable leaves no parameter pointing at it: those that used it play their own value again.
TEST_F(BankEngineTest, ARemovedVariableLeavesNoParameterPointingAtIt)
{
    SoundEvent* music = AddSoundEvent("MainMusic", kMusic, "Paused");
    SoundEvent* other = AddSoundEvent("Other", kMusic, "Paused");
    GlobalVariable* paused = bank_->FindGlobalVariable("Paused");
    ASSERT_NE(paused, nullptr);
    const std::size_t before = bank_->globalVariables.size();
    bank_->SetGlobalVariable("Paused", 1.0f);

    EXPECT_TRUE(bank_->RemoveGlobalVariable(paused));
    EXPECT_EQ(bank_->globalVariables.size(), before - 1);
    EXPECT_EQ(bank_->FindGlobalVariable("Paused"), nullptr);
    for (SoundEvent* event : {music, other}) {
        const ParameterValue& parameter = event->holders[0]->params[0];
        EXPECT_EQ(parameter.globalValue, nullptr) << event->GetName();
        EXPECT_FALSE(parameter.usesGlobal) << event->GetName();
        EXPECT_FLOAT_EQ(parameter.Value(), parameter.values.defaultvalue);
    }
    // Playing after the removal reads no freed variable (the sanitizer build would say so): full level.
    bank_->PlaySoundEvent("MainMusic", nullptr);
    EXPECT_NEAR(SettledRms(200), SineRms(0.4), 0.01);
    // A record that is not (or no longer) in the list changes nothing.
    GlobalVariable stranger{"Stranger", 0.0f};
    EXPECT_FALSE(bank_->RemoveGlobalVariable(&stranger));
    EXPECT_EQ(bank_->globalVariables.size(), before - 1);
}

TEST_F(BankEngineTest, FirstMatchAndEveryMatchOperations)
{
    SoundEvent* first = AddSoundEvent("Twin", kMusic);
    SoundEvent* second = AddSoundEvent("Twin", kBeep);
    bank_->PlaySoundEvent("Twin", nullptr);
    EXPECT_EQ(cue_->LiveInstanceCount(), 1u); // only the first plays
    EXPECT_FLOAT_EQ(first->volume, 100.0f);
    EXPECT_FLOAT_EQ(second->volume, 0.0f);
    second->Play(0, 0, 0, nullptr);
    EXPECT_EQ(cue_->LiveInstanceCount(), 2u);
    bank_->SetSoundEventPositional("Twin");
    EXPECT_TRUE(first->positional);
    EXPECT_FALSE(second->positional);
    bank_->StopSoundEventImmediately("Twin"); // every match stops
    EXPECT_EQ(cue_->LiveInstanceCount(), 0u);
    EXPECT_EQ(Rms(Mix(50)), 0.0);

    const struct {
        const char* name;
        bool playing;
        float position;
    } unknown[] = {{"Nobody", false, -2.0f}, {"", false, -2.0f}, {"twin", false, -2.0f}};
    for (const auto& c : unknown) {
        EXPECT_EQ(bank_->GetIsPlaying(c.name), c.playing) << c.name;
        EXPECT_EQ(bank_->GetIsStopping(c.name), false) << c.name;
        EXPECT_EQ(bank_->GetSoundEventPosition(c.name, 0, 0), c.position) << c.name;
        bank_->PlaySoundEvent(c.name, nullptr);
        bank_->StopSoundEvent(c.name);
    }
    EXPECT_EQ(cue_->LiveInstanceCount(), 0u);
}

TEST_F(BankEngineTest, TimelinePositionInSecondsModuloTheLength)
{
    AddSoundEvent("MainMusic", kMusic);
    EXPECT_EQ(bank_->GetSoundEventPosition("MainMusic", 0, 0), -1.0f); // nothing live
    bank_->PlaySoundEvent("MainMusic", nullptr);
    bank_->SetSoundEventPosition(1500.9f, "MainMusic", 0, 0);
    EXPECT_FLOAT_EQ(bank_->GetSoundEventPosition("MainMusic", 0, 0), 0.5f); // 1500 ms of a 1000 ms loop
    Mix(250);
    EXPECT_FLOAT_EQ(bank_->GetSoundEventPosition("MainMusic", 0, 0), 0.75f);
    EXPECT_EQ(bank_->GetSoundEventPosition("MainMusic", 3, 0), -1.0f);
    EXPECT_EQ(bank_->GetSoundEventPosition("MainMusic", 0, 7), -1.0f);
    bank_->SetSoundEventPosition(10.0f, "MainMusic", 5, 5); // out of range: nothing happens

    // Instances are counted per cue: with the music stopped, instance 0 is the event of no length, whose
    // position is never divided by its length: it is the time since its start.
    bank_->StopSoundEventImmediately("MainMusic");
    AddSoundEvent("Nothing", kNothing);
    bank_->PlaySoundEvent("Nothing", nullptr);
    EXPECT_FLOAT_EQ(bank_->GetSoundEventPosition("Nothing", 0, 0), 0.0f);
}

TEST_F(BankEngineTest, ListenerMarkedOrDeletedIsForgotten)
{
    AddSoundEvent("Beep", kBeep);
    GameObject space("Space");
    GameObject* listener = space.AddChild(new GameObject("Idrazel"));
    GameObject* source = space.AddChild(new GameObject("Rock"));
    source->GetComponent<Transform>()->SetTranslation(glm::vec3(200.0f, 0.0f, 0.0f));
    bank_->SetListener(listener);
    bank_->SetSoundEventPositional("Beep");
    bank_->PlaySoundEvent("Beep", source);

    listener->Delete();
    bank_->UpdateListener();
    EXPECT_EQ(bank_->GetListener(), nullptr);
    EXPECT_EQ(bank_->listener.Address(), nullptr);
    const double kept = SettledRms(100);
    EXPECT_NEAR(kept, SineRms(0.25), 0.01); // the sound keeps its last distance

    // An object deleted in the same step that marked it (a level switch) is never read.
    GameObject* second = space.AddChild(new GameObject("Second"));
    bank_->SetListener(second);
    second->Delete();
    space.DestroyMarked();
    EXPECT_EQ(bank_->GetListener(), nullptr);
    bank_->UpdateListener();
    EXPECT_EQ(bank_->listener.Address(), nullptr);
}

TEST_F(BankEngineTest, OperationsAreSafeWithoutAStudioSystem)
{
    AddSoundEvent("Beep", kBeep);
    bank_->PlaySoundEvent("Beep", nullptr);
    // What a failed start leaves: no system at all.
    bank_->soundEvents.clear();
    bank_->banks.clear();
    bank_->mStudioSystem->release();
    bank_->mStudioSystem = nullptr;
    sSystem = nullptr;
    BankCue orphan("Orphan", "Master Bank.bank");
    EXPECT_FALSE(orphan.HasBank());
    auto event = std::make_unique<SoundEvent>("Beep");
    event->AddCue(&orphan);
    bank_->soundEvents.push_back(std::move(event));
    bank_->PlaySoundEvent("Beep", nullptr);
    bank_->StopSoundEvent("Beep");
    bank_->StopSoundEventImmediately("Beep");
    bank_->UpdateSoundEvent("Beep");
    bank_->SetMasterVolume(0.3f);
    bank_->SetVCAVolume(0.5f, "Music");
    EXPECT_EQ(bank_->GetVCAVolume("Music"), 0.0f);
    EXPECT_FALSE(bank_->GetIsPlaying("Beep"));
    EXPECT_EQ(bank_->GetSoundEventPosition("Beep", 0, 0), -1.0f);
    bank_->UpdateListener();
    EXPECT_EQ(orphan.LiveInstanceCount(), 0u);
}

} // namespace
