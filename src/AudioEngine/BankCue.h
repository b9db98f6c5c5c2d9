// BankCue: one bank file loaded into the studio system, with the list of its event paths and the event
// instances it has started (oldest first), so that it can stop them by event name, change their volume
// and report their state. Instances started from a source object are also kept per source, and their
// distance parameter follows the listener every frame.
#pragma once

#include "AudioEngine/SoundRecords.h"
#include "AudioEngine/WatchedObject.h"
#include "Platform/Audio/Studio/Bank.h"
#include "Platform/Audio/Studio/EventDescription.h"
#include "Platform/Audio/Studio/EventInstance.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace KestrinEngine {

class GameObject;

// One started instance of a cue.
struct PlayingInstance {
    AudioLayer::Studio::EventInstance instance;
    AudioLayer::Studio::EventDescription description;
    // The event's path from its last "/" on ("/LightningRising"); emptied when the instance is stopped.
    std::string shortName;
};

class BankCue {
public:
    // The most instances kept live; a play beyond it releases the oldest.
    static constexpr size_t kMaxLiveInstances = 30;

    // Loads "Resources/Banks/" + bankFile; a file that cannot be loaded (or a name that would leave that
    // folder) gives a cue without a bank and without events.
    BankCue(std::string name, std::string bankFile);
    BankCue(const BankCue&) = delete;
    BankCue& operator=(const BankCue&) = delete;

    // The event (its short name, with or without the leading "/") whose distance from the listener every
    // positional update prints; empty: none. Installed with the game's content.
    static void TraceDistanceOf(std::string eventName);

    // Starts one instance of event `eventIndex` with the holder's parameter values; with a source, parameter 0
    // takes the distance from the listener on a 0 to 100 scale (100 at `maxDist_` or farther).
    void PlayEvent(std::vector<ParameterValue>* params, int eventIndex, float listenerX, float listenerY,
                   float listenerZ, GameObject* source);
    // Stops (with fade-out) and releases every live instance whose short name is exactly `shortName`.
    void Stop(const std::string& shortName);
    void StopImmediately(const std::string& shortName);
    // Gives each live instance the values of the first holder with the same event; stops at the first
    // instance that no holder plays.
    void UpdateParameters(const std::vector<std::unique_ptr<CueHolder>>& holders);
    // Moves every positional instance's distance parameter to the listener at (x, y, z); forgets instances
    // that stopped and sources that are gone.
    void Update3D(float x, float y, float z);
    // Volume of the live instances on the 0 to 100 scale (clamped); stopped instances are released.
    void SetVolume(float aVolume);
    // Seconds into the current pass of live instance `index`; -1 when there is no such instance.
    float GetTimelinePosition(int index);
    // Moves live instance `index` to `milliseconds`; does nothing when there is no such instance.
    void SetTimelinePosition(int index, int milliseconds);
    bool IsPlaying();
    bool IsStopping();
    std::string GetName() const { return cueName; }
    // The bank file's name as the cue was made with it ("Master Bank.bank"), and its path below
    // Resources/Banks (empty for a name that would leave that folder).
    const std::string& BankFile() const { return bankFile_; }
    const std::filesystem::path& FilePath() const { return filePath_; }
    const AudioLayer::Studio::Bank& GetFMODBank() const { return fmodBank_; }
    // The bank's event descriptions, fetched again from the bank, in its own order; empty without a bank.
    std::vector<AudioLayer::Studio::EventDescription> Events() const;
    bool HasBank() const { return fmodBank_.isValid(); }
    size_t LiveInstanceCount() const { return liveInstances.size(); }
    size_t PositionalInstanceCount() const { return positionalInstances.size(); }

    float maxDist_ = 400.0f;
    std::string cueName;
    std::vector<std::string> eventPaths;

private:
    struct Positional {
        WatchedObject source;
        std::shared_ptr<PlayingInstance> record;
    };

    AudioLayer::STUDIO_PLAYBACK_STATE StateOf(const PlayingInstance& record) const;
    void StopMatching(const std::string& shortName, AudioLayer::STUDIO_STOP_MODE mode);
    void DropOldest();

    std::string bankFile_;
    std::filesystem::path filePath_;
    AudioLayer::Studio::Bank fmodBank_;
    std::deque<std::shared_ptr<PlayingInstance>> liveInstances;
    std::unordered_map<GameObject*, Positional> positionalInstances;
};

} // namespace KestrinEngine
