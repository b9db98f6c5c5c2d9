// StudioState: what a `Studio::System` owns and its handles (`Bank`, `EventDescription`, `EventInstance`,
// `VCA`) reach through a weak reference: the low-level system it plays through, the loaded banks with
// their event descriptions, the event instances, and one channel group per bus.
#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/BankFile.h"
#include "Platform/Audio/SlotTable.h"
#include "Platform/Audio/System.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace KestrinEngine::AudioLayer::Studio {

class StudioState {
public:
    struct Description {
        BankFile::Event event;
        SlotId bank;
        Sound sound; // valid once the sample data is loaded
        Result sampleFailure = OK; // a sample that failed to load: it is neither decoded nor reported again
        std::vector<STUDIO_PARAMETER_DESCRIPTION> parameters; // names point into `event`
    };

    struct BankRecord {
        std::string path;
        std::vector<SlotId> events; // in the bank file's order
    };

    struct Instance {
        SlotId description;
        std::vector<float> values;
        float volume = 1.0f;
        Channel channel;
        int pendingTimelineMs = -1; // a position set before the first start
    };

    StudioState();
    ~StudioState();
    StudioState(const StudioState&) = delete;
    StudioState& operator=(const StudioState&) = delete;

    // Decodes a description's sound if it is not loaded yet; a sample that failed once gives that failure again.
    Result LoadSampleData(Description& description);
    // The bus channel group of a name, made on first use; the master group for "".
    ChannelGroup BusGroup(const std::string& bus);
    // The gain an instance plays at: its volume, the event's volume and every parameter's curve.
    float InstanceGain(const Instance& instance, const Description& description) const;

    AudioLayer::System* lowLevel = nullptr; // owned; released by the destructor
    bool initialized = false;
    SlotTable<std::unique_ptr<Description>> descriptions; // stable addresses for the parameter names
    SlotTable<BankRecord> banks;
    SlotTable<Instance> instances;
    std::map<std::string, ChannelGroup> buses;
    std::set<std::string> vcas; // the buses some loaded bank declares as a VCA
    std::string lastBankError;  // System::getLastBankError
};

} // namespace KestrinEngine::AudioLayer::Studio
