// Bank handles.
#include "Platform/Audio/Studio/Bank.h"

#include "Platform/Audio/Studio/EventDescription.h"
#include "Platform/Audio/Studio/StudioState.h"

#include <algorithm>
#include <filesystem>

namespace KestrinEngine::AudioLayer::Studio {

// The name is the file name without its last extension: a record path of "sounds/Music.bank" gives
// "bank:/Music".
Result Bank::getPath(char* path, int size, int* retrieved) const
{
    auto state = state_.lock();
    StudioState::BankRecord* record = state ? state->banks.Find(id_) : nullptr;
    if (!record)
        return ERR_INVALID_HANDLE;
    return CopyText("bank:/" + std::filesystem::path(record->path).stem().string(), path, size, retrieved);
}

Result Bank::getEventCount(int* count) const
{
    if (!count)
        return ERR_INVALID_PARAM;
    auto state = state_.lock();
    StudioState::BankRecord* record = state ? state->banks.Find(id_) : nullptr;
    if (!record)
        return ERR_INVALID_HANDLE;
    *count = static_cast<int>(record->events.size());
    return OK;
}

// `count` may be null and receives the number of handles written, not the bank's total: capacity 2
// with five events gives 2. Even a capacity of 0 needs a non-null `array`.
Result Bank::getEventList(EventDescription* array, int capacity, int* count) const
{
    if (!array || capacity < 0)
        return ERR_INVALID_PARAM;
    auto state = state_.lock();
    StudioState::BankRecord* record = state ? state->banks.Find(id_) : nullptr;
    if (!record)
        return ERR_INVALID_HANDLE;
    const int listed = std::min(capacity, static_cast<int>(record->events.size()));
    for (int i = 0; i < listed; ++i)
        array[i] = EventDescription(state, record->events[static_cast<size_t>(i)]);
    if (count)
        *count = listed;
    return OK;
}

Result Bank::loadSampleData()
{
    auto state = state_.lock();
    StudioState::BankRecord* record = state ? state->banks.Find(id_) : nullptr;
    if (!record)
        return ERR_INVALID_HANDLE;
    Result first = OK;
    // A failure doesn't end the loop: the remaining events are still loaded, and the first error
    // is the one returned. A bank without events gives OK.
    for (SlotId id : record->events) {
        auto* description = state->descriptions.Find(id);
        const Result result = description ? state->LoadSampleData(**description) : ERR_INVALID_HANDLE;
        if (first == OK)
            first = result;
    }
    return first;
}

Result Bank::unload()
{
    auto state = state_.lock();
    StudioState::BankRecord* record = state ? state->banks.Find(id_) : nullptr;
    if (!record)
        return ERR_INVALID_HANDLE;
    // Ids are gathered first because erasing inside the visit would destroy the instance the
    // visitor still refers to. This pass must also come before the descriptions are erased, since
    // an instance is matched to the bank through its description.
    std::vector<SlotId> stopped;
    state->instances.ForEach([&](SlotId id, StudioState::Instance& instance) {
        auto* description = state->descriptions.Find(instance.description);
        // The generation is compared too, as a slot index alone could belong to a later bank that
        // reused the slot.
        if (description && (*description)->bank.index == id_.index &&
            (*description)->bank.generation == id_.generation) {
            instance.channel.stop();
            stopped.push_back(id);
        }
    });
    for (SlotId id : stopped)
        state->instances.Erase(id);
    for (SlotId id : record->events) {
        if (auto* description = state->descriptions.Find(id))
            (*description)->sound.release();
        state->descriptions.Erase(id);
    }
    // The bank goes last, because `record` points into this table and the loop above reads its
    // event list.
    state->banks.Erase(id_);
    return OK;
}

bool Bank::isValid() const
{
    auto state = state_.lock();
    return state && state->banks.Find(id_);
}

} // namespace KestrinEngine::AudioLayer::Studio
