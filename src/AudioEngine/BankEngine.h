// BankEngine: owns the studio system and every sound record of the game: the bank cues, the sound events
// that scripts and components play by name, and the global sound variables. It keeps the listener object
// whose position drives the distance of positional sounds, the master volume (0 to 100) and the four volume
// buses of the sound project ("Music", "Ambiance", "SFX", "Dialogue"). Names match exactly; each operation
// says whether it acts on the first sound event of a name or on every one. Main thread only.
#pragma once

#include "AudioEngine/BankCue.h"
#include "AudioEngine/SoundEvent.h"
#include "AudioEngine/SoundRecords.h"
#include "AudioEngine/WatchedObject.h"
#include "Platform/Audio/Studio/System.h"

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace KestrinEngine {

class GameObject;

class BankEngine {
public:
    // Creates and initialises the studio system and loads "Master Bank.bank" and "Master Bank.strings.bank"
    // from Resources/Banks; failures are printed by the result check and construction goes on.
    BankEngine();
    ~BankEngine();
    BankEngine(const BankEngine&) = delete;
    BankEngine& operator=(const BankEngine&) = delete;

    // First global variable of the name.
    void SetGlobalVariable(const std::string& name, float value);
    // First sound event: seconds into holder `holderIndex`'s live instance `instanceIndex`; -1 when there is
    // none, -2 when no sound event has the name.
    float GetSoundEventPosition(const std::string& name, int holderIndex, int instanceIndex);
    // Every sound event of the name: moves that instance to `positionMs` milliseconds.
    void SetSoundEventPosition(float positionMs, const std::string& name, int holderIndex, int instanceIndex);
    // First sound event: whether its first holder's oldest live instance is playing (or stopping).
    bool GetIsPlaying(const std::string& name);
    bool GetIsStopping(const std::string& name);
    // First sound event: the listener update refreshes its distance from now on.
    void SetSoundEventPositional(const std::string& name);
    // First sound event: plays it (nothing while the master volume is 0), at the distance of `source` from
    // the listener when a source is given.
    void PlaySoundEvent(const std::string& name, GameObject* source);
    // Every sound event: running instances take up their current parameter values.
    void UpdateSoundEvent(const std::string& name);
    // Every sound event: stop with fade-out, or at once.
    void StopSoundEvent(const std::string& name);
    void StopSoundEventImmediately(const std::string& name);
    // `v` from 0 to 1: every sound event's volume and the four buses.
    void SetMasterVolume(float v);
    void SetVCAVolume(float level, const std::string& bus);
    // 0 when the bus does not exist.
    float GetVCAVolume(const std::string& bus);
    // The audio step's listener update: positional sound events follow the listener object.
    void UpdateListener();

    // The listener object (null for none): positional sounds are heard from it.
    void SetListener(GameObject* object) { listener = WatchedObject(object); }
    GameObject* GetListener() const { return listener.Get(); }

    // Record lookups by exact name; null when none has the name.
    SoundEvent* FindSoundEvent(const std::string& name);
    GlobalVariable* FindGlobalVariable(const std::string& name);
    BankCue* FindBank(const std::string& name);
    // The listed bank that loaded from `file` (the same file, or a file of the same bytes, which would load
    // the same events again); null for none.
    BankCue* FindBankOfFile(const std::filesystem::path& file);
    // Deletes the global variable; every sound-event parameter that used it goes back to its own value, so
    // that no parameter points at the deleted variable. False when the variable is not in the list.
    bool RemoveGlobalVariable(const GlobalVariable* variable);
    bool IsRunning() const { return mStudioSystem != nullptr; }

    AudioLayer::Studio::System* mStudioSystem = nullptr;
    std::vector<std::unique_ptr<SoundEvent>> soundEvents;
    WatchedObject listener;
    std::vector<std::unique_ptr<BankCue>> banks;
    float masterVolume = 100.0f;
    std::vector<std::unique_ptr<GlobalVariable>> globalVariables;

    // The engine builds the bank engine before its console: once the console exists, this reports each master
    // bank that did not load as an error message (console and log file too), once.
    void ReportMasterBankFailures();

private:
    template <typename F>
    void ForEachNamed(const std::string& name, F&& act);

    struct BankFailure {
        std::string path;
        AudioLayer::Result result;
        std::string damage; // the bank reader's reason, for a damaged file
    };
    std::vector<BankFailure> masterBankFailures_;
};

// The studio system that bank cues load into; null while no bank engine has started one.
extern AudioLayer::Studio::System* sSystem;

} // namespace KestrinEngine
