// SoundEvent: the named unit of sound that the game plays. It holds cue holders, each naming a bank cue,
// the event of that cue's bank to play and the parameter values to start it with; playing, updating and
// stopping the sound event does so on every holder's cue.
#pragma once

#include "AudioEngine/SoundRecords.h"

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

class BankCue;
class GameObject;

class SoundEvent {
public:
    explicit SoundEvent(std::string name);
    SoundEvent(const SoundEvent&) = delete;
    SoundEvent& operator=(const SoundEvent&) = delete;

    // Appends a holder for `cue` using the first event of its bank (no event, or no cue: no parameters, no path).
    void AddCue(BankCue* cue);
    // Gives holder `index` a new cue with the parameters of its bank's first event; keeps its event index and
    // path, which `SetEventToUse` then brings in line. Without holders a first one is made.
    void SetCue(BankCue* cue, int index);
    // Holder `index` plays event `eventIndex` of its cue's bank, with that event's default parameter values.
    void SetEventToUse(int index, int eventIndex);
    // Starts one instance on every holder's cue; with a source the distance parameter is set from it.
    void Play(float listenerX, float listenerY, float listenerZ, GameObject* source);
    // Stops (with fade-out) every holder's event by its short name; holders without a cue or path are skipped.
    void Stop();
    // Stops at once; a holder with a cue but no event path ends the walk with a "Missing Event Name" error.
    void StopImmediately();
    std::string GetName() const { return eventName; }
    // The event paths of the cue of the first holder whose cue has the name of `cue`; null when none has.
    std::vector<std::string>* FindCueEvents(BankCue* cue);
    // The parameter values of holder `index`; null when there is no such holder.
    std::vector<ParameterValue>* GetParameters(int index);
    // The path of holder `index`'s event, read again from the bank; "No Bank inside of Bank cue!" when the
    // holder's cue has no bank.
    std::string GetEventName(int index);

    bool positional = false;
    std::vector<std::unique_ptr<CueHolder>> holders;
    std::string eventName;
    float volume = 0.0f;

private:
    CueHolder* Holder(int index);
};

} // namespace KestrinEngine
