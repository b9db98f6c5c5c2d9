// A bank engine over a small test bank, mixed offline, in a temporary working folder with Resources/Banks.
#pragma once

#include "support/AudioTestSupport.h"

#include "AudioEngine/BankEngine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace KestrinTest {

// The test bank "Master Bank.bank": the four VCAs and
//   event:/SFX/Beep          SFX, tone 440 Hz peak 0.5, 2 s; parameter 0 "Distance" (gain 1 at 0 to 0 at 100)
//   event:/Music/MainMusic   Music, looping tone 220 Hz peak 0.4, 1 s, fade-out 300 ms;
//                            parameter 0 "Paused" (gain 1 at 0 to 0.25 at 1)
//   event:/SFX/Nothing       silence of no length
//   event:/SFX/LightningRising  SFX, tone 300 Hz peak 0.5, 2 s; parameter 0 "Distance" as Beep
extern const char* const kTestMasterBank;

class AudioEngineFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A sound event named `name` on the "Master" cue playing bank event `eventIndex`; `global` names the
    // global variable its parameter 0 follows (none when empty).
    KestrinEngine::SoundEvent* AddSoundEvent(const std::string& name, int eventIndex, const std::string& global = "");
    std::vector<float> Mix(int milliseconds) { return MixMilliseconds(*bank_->mStudioSystem, milliseconds); }
    // The left-channel RMS of `milliseconds` mixed after a short settling mix.
    double SettledRms(int milliseconds);

    OfflineAudio offline_;
    TemporaryFolder folder_;
    std::unique_ptr<ScopedWorkingDirectory> directory_;
    std::unique_ptr<KestrinEngine::BankEngine> bank_;
    KestrinEngine::BankCue* cue_ = nullptr;
};

} // namespace KestrinTest
