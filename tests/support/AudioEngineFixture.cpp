// The bank engine fixture.
#include "support/AudioEngineFixture.h"

namespace KestrinTest {

// AddSoundEvent picks these events by number: 0 is Beep, 1 MainMusic, 2 Nothing, 3
// LightningRising. Put a new event at the end, or the numbers that tests pass will shift.
const char* const kTestMasterBank = R"({
  "format": "kestrin-bank", "version": 1,
  "vcas": ["Music", "Ambiance", "SFX", "Dialogue"],
  "events": [
    { "path": "event:/SFX/Beep", "bus": "SFX", "source": { "tone": 440, "milliseconds": 2000, "amplitude": 0.5 },
      "parameters": [ { "name": "Distance", "minimum": 0, "maximum": 100, "gain": [[0, 1], [100, 0]] } ] },
    { "path": "event:/Music/MainMusic", "bus": "Music", "loop": true, "fadeOutMs": 300,
      "source": { "tone": 220, "milliseconds": 1000, "amplitude": 0.4 },
      "parameters": [ { "name": "Paused", "minimum": 0, "maximum": 1, "gain": [[0, 1], [1, 0.25]] } ] },
    { "path": "event:/SFX/Nothing", "source": { "silence": 0 } },
    { "path": "event:/SFX/LightningRising", "bus": "SFX", "source": { "tone": 300, "milliseconds": 2000, "amplitude": 0.5 },
      "parameters": [ { "name": "Distance", "minimum": 0, "maximum": 100, "gain": [[0, 1], [100, 0]] } ] }
  ] })";

// The bank files are written and the working directory is switched before the engine is made. A
// failed ASSERT leaves SetUp early, and GoogleTest then skips the test body but still runs
// TearDown.
void AudioEngineFixture::SetUp()
{
    folder_.Write("Resources/Banks/Master Bank.bank", kTestMasterBank);
    folder_.Write("Resources/Banks/Master Bank.strings.bank", R"({"format": "kestrin-bank", "version": 1})");
    directory_ = std::make_unique<ScopedWorkingDirectory>(folder_.Path());
    bank_ = std::make_unique<KestrinEngine::BankEngine>();
    ASSERT_TRUE(bank_->IsRunning());
    bank_->banks.push_back(std::make_unique<KestrinEngine::BankCue>("Master", "Master Bank.bank"));
    // A borrowed pointer: the engine's list owns the cue, and growth of that list moves the
    // unique_ptr, not the cue.
    cue_ = bank_->banks.back().get();
    ASSERT_TRUE(cue_->HasBank());
    auto paused = std::make_unique<KestrinEngine::GlobalVariable>();
    paused->name = "Paused";
    bank_->globalVariables.push_back(std::move(paused));
}

void AudioEngineFixture::TearDown()
{
    // Reverse order of SetUp: the engine goes while the temporary folder is still the working
    // directory. From here on cue_ points at nothing valid.
    bank_.reset();
    directory_.reset();
}

KestrinEngine::SoundEvent* AudioEngineFixture::AddSoundEvent(const std::string& name, int eventIndex,
                                                             const std::string& global)
{
    auto event = std::make_unique<KestrinEngine::SoundEvent>(name);
    event->AddCue(cue_);
    event->SetEventToUse(0, eventIndex);
    if (!global.empty()) {
        auto* params = event->GetParameters(0);
        // An event without parameters, such as Nothing, ignores the global's name. SetUp registers
        // only "Paused".
        if (params && !params->empty()) {
            (*params)[0].globalValue = bank_->FindGlobalVariable(global);
            (*params)[0].usesGlobal = true;
        }
    }
    bank_->soundEvents.push_back(std::move(event));
    // The local pointer is empty after the move, so the address is taken from the list, which owns
    // the event.
    return bank_->soundEvents.back().get();
}

double AudioEngineFixture::SettledRms(int milliseconds)
{
    // These 30 ms are thrown away, so the start of the sound stays out of the measurement.
    // Playback still advances: SettledRms(100) uses up 130 ms.
    Mix(30);
    return Rms(Mix(milliseconds));
}

} // namespace KestrinTest
