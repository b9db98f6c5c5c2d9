// The process-wide table of tracked object lifetimes.
#include "Platform/Lua/LifetimeRegistry.h"

#include <array>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace KestrinEngine::Lua {

namespace {

struct Entry {
    std::uint32_t slot;
    std::uint64_t serial;
    const char* staleMessage;
};

// Slots live in chunks that are made on demand and never move or go away, so a check can read a slot
// without the lock while another thread begins or ends a lifetime.
constexpr std::size_t ChunkSize = 4096;
constexpr std::size_t ChunkCount = 4096;

struct Table {
    std::mutex lock; // guards everything but the slot contents and the chunk pointers
    std::unordered_map<const void*, Entry> live;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextSlot = 0;
    std::uint64_t nextSerial = 1;
    std::array<std::atomic<std::atomic<std::uint64_t>*>, ChunkCount> chunks{};
    std::atomic<std::uint64_t> ended{0};
};

Table& Registry()
{
    static Table table;
    return table;
}

// The slot's serial cell, or null when its chunk was never made. Lock-free.
std::atomic<std::uint64_t>* Cell(Table& table, std::uint32_t slot)
{
    std::atomic<std::uint64_t>* chunk = table.chunks[slot / ChunkSize].load(std::memory_order_acquire);
    return chunk != nullptr ? &chunk[slot % ChunkSize] : nullptr;
}

// Called with the lock held.
std::uint32_t TakeSlot(Table& table)
{
    if (!table.freeSlots.empty()) {
        const std::uint32_t slot = table.freeSlots.back();
        table.freeSlots.pop_back();
        return slot;
    }
    const std::uint32_t slot = table.nextSlot++;
    if (slot / ChunkSize >= ChunkCount)
        throw std::length_error("too many live objects for the lifetime registry");
    auto& chunk = table.chunks[slot / ChunkSize];
    if (chunk.load(std::memory_order_relaxed) == nullptr)
        chunk.store(new std::atomic<std::uint64_t>[ChunkSize](), std::memory_order_release);
    return slot;
}

// Called with the lock held: the slot no longer names a live object and may be taken again.
void FreeSlot(Table& table, std::uint32_t slot)
{
    Cell(table, slot)->store(0, std::memory_order_release);
    table.freeSlots.push_back(slot);
}

} // namespace

// One look-up of the key each way: a level's objects and components begin and end their lifetimes here by
// the hundred thousand.
void LifetimeRegistry::Begin(const void* key, const char* staleMessage)
{
    Table& table = Registry();
    std::lock_guard<std::mutex> guard(table.lock);
    const std::uint32_t slot = TakeSlot(table);
    const std::uint64_t serial = table.nextSerial++;
    Cell(table, slot)->store(serial, std::memory_order_release);
    const auto [entry, fresh] = table.live.try_emplace(key, Entry{slot, serial, staleMessage});
    if (!fresh) {
        FreeSlot(table, entry->second.slot);
        entry->second = Entry{slot, serial, staleMessage};
    }
}

void LifetimeRegistry::End(const void* key)
{
    Table& table = Registry();
    std::lock_guard<std::mutex> guard(table.lock);
    if (auto found = table.live.find(key); found != table.live.end()) {
        FreeSlot(table, found->second.slot);
        table.live.erase(found);
        table.ended.fetch_add(1, std::memory_order_relaxed);
    }
}

LifetimeRegistry::Stamp LifetimeRegistry::Current(const void* key)
{
    Table& table = Registry();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.live.find(key);
    if (found == table.live.end())
        return Stamp{key, 0, nullptr, 0};
    return Stamp{key, found->second.serial, found->second.staleMessage, found->second.slot};
}

bool LifetimeRegistry::IsAlive(const Stamp& stamp)
{
    if (stamp.serial == 0)
        return true;
    const std::atomic<std::uint64_t>* cell = Cell(Registry(), stamp.slot);
    return cell != nullptr && cell->load(std::memory_order_acquire) == stamp.serial;
}

std::uint64_t LifetimeRegistry::EndedCount()
{
    return Registry().ended.load(std::memory_order_relaxed);
}

ScopedLifetime::ScopedLifetime(const void* key, const char* staleMessage)
    : key_(key)
    , owned_(key != nullptr && LifetimeRegistry::Current(key).serial == 0)
{
    if (owned_)
        LifetimeRegistry::Begin(key, staleMessage);
}

ScopedLifetime::~ScopedLifetime()
{
    if (owned_)
        LifetimeRegistry::End(key_);
}

} // namespace KestrinEngine::Lua
