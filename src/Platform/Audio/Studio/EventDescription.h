// EventDescription: a handle to one event of a loaded bank: its path, parameters and length, and the
// factory of its instances. Invalid once its bank is unloaded or its system released.
#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/SlotTable.h"

#include <memory>

namespace KestrinEngine::AudioLayer::Studio {

class EventInstance;
class StudioState;

class EventDescription {
public:
    EventDescription() = default;
    EventDescription(std::weak_ptr<StudioState> state, SlotId id) : state_(std::move(state)), id_(id) { }

    // Writes the path, NUL-terminated; ERR_TRUNCATED when it did not fit (what fitted is written).
    // `retrieved` (may be null) gets the size the whole path needs, the NUL included.
    Result getPath(char* path, int size, int* retrieved) const;
    Result getParameterCount(int* count) const;
    Result getParameterByIndex(int index, STUDIO_PARAMETER_DESCRIPTION* parameter) const;
    Result createInstance(EventInstance* instance) const;
    Result loadSampleData();
    Result getLength(int* milliseconds) const;
    bool isValid() const;

private:
    friend class EventInstance;
    std::weak_ptr<StudioState> state_;
    SlotId id_;
};

} // namespace KestrinEngine::AudioLayer::Studio
