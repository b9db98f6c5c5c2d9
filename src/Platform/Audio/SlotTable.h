// SlotTable: records addressed by (index, generation) handles. Erasing a record raises its slot's
// generation, so a handle kept after the erase no longer finds anything, even when the slot is reused.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace KestrinEngine::AudioLayer {

struct SlotId {
    int index = -1;
    uint32_t generation = 0;
};

template <typename T>
class SlotTable {
public:
    SlotId Insert(T value)
    {
        for (size_t i = 0; i < slots_.size(); ++i) {
            if (!slots_[i].value) {
                slots_[i].value.emplace(std::move(value));
                return {static_cast<int>(i), slots_[i].generation};
            }
        }
        slots_.push_back({0, std::move(value)});
        return {static_cast<int>(slots_.size() - 1), 0};
    }

    T* Find(SlotId id)
    {
        if (id.index < 0 || static_cast<size_t>(id.index) >= slots_.size())
            return nullptr;
        Slot& slot = slots_[static_cast<size_t>(id.index)];
        return slot.value && slot.generation == id.generation ? &*slot.value : nullptr;
    }

    bool Erase(SlotId id)
    {
        if (!Find(id))
            return false;
        Slot& slot = slots_[static_cast<size_t>(id.index)];
        slot.value.reset();
        ++slot.generation;
        return true;
    }

    // Visits every live record with its id.
    template <typename F>
    void ForEach(F&& visit)
    {
        for (size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value)
                visit(SlotId{static_cast<int>(i), slots_[i].generation}, *slots_[i].value);
    }

private:
    struct Slot {
        uint32_t generation = 0;
        std::optional<T> value;
    };
    std::vector<Slot> slots_;
};

} // namespace KestrinEngine::AudioLayer
