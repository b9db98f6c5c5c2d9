// Bank: a handle to a bank file loaded into a `Studio::System`, listing its events in the file's order.
#pragma once

#include "Platform/Audio/AudioTypes.h"
#include "Platform/Audio/SlotTable.h"

#include <memory>

namespace KestrinEngine::AudioLayer::Studio {

class EventDescription;
class StudioState;

class Bank {
public:
    Bank() = default;
    Bank(std::weak_ptr<StudioState> state, SlotId id) : state_(std::move(state)), id_(id) { }

    // "bank:/" followed by the bank file's name without ".bank", NUL-terminated; ERR_TRUNCATED when it
    // did not fit. `retrieved` (may be null) gets the size the whole path needs.
    Result getPath(char* path, int size, int* retrieved) const;
    Result getEventCount(int* count) const;
    // Fills up to `capacity` descriptions, in the same order on every call; `count` gets how many.
    Result getEventList(EventDescription* array, int capacity, int* count) const;
    // Decodes the sounds of every event now rather than at their first start.
    Result loadSampleData();
    // Stops the bank's instances at once and frees the bank; its handles become invalid.
    Result unload();
    bool isValid() const;

private:
    std::weak_ptr<StudioState> state_;
    SlotId id_;
};

} // namespace KestrinEngine::AudioLayer::Studio
