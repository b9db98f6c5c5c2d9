// The process-wide table of tracked object lifetimes.
#include "Platform/LifetimeRegistry.h"

#include <mutex>
#include <unordered_map>

namespace KestrinEngine::Lua {

namespace {

// Maps an object's address to the serial of its current lifetime, so that a stamp taken earlier
// can be checked later. Begin enters a serial, Current copies it into a stamp, and IsAlive
// compares that stamp with the table. All of them share one table and hold its lock while they use
// it.
struct Entry {
    std::uint64_t serial;
    const char* staleMessage;
};

struct Table {
    std::mutex lock;
    std::unordered_map<const void*, Entry> live;
    // Starts at 1 because 0 marks an untracked key.
    std::uint64_t nextSerial = 1;
};

Table& Registry()
{
    static Table table;
    return table;
}

} // namespace

void LifetimeRegistry::Begin(const void* key, const char* staleMessage)
{
    Table& table = Registry();
    std::lock_guard<std::mutex> guard(table.lock);
    // Beginning a key again replaces its entry, so stamps with the older serial stop matching.
    table.live[key] = Entry{table.nextSerial++, staleMessage};
}

void LifetimeRegistry::End(const void* key)
{
    Table& table = Registry();
    std::lock_guard<std::mutex> guard(table.lock);
    table.live.erase(key);
}

LifetimeRegistry::Stamp LifetimeRegistry::Current(const void* key)
{
    Table& table = Registry();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.live.find(key);
    if (found == table.live.end())
        return Stamp{key, 0, nullptr};
    return Stamp{key, found->second.serial, found->second.staleMessage};
}

bool LifetimeRegistry::IsAlive(const Stamp& stamp)
{
    if (stamp.serial == 0)
        return true;
    Table& table = Registry();
    std::lock_guard<std::mutex> guard(table.lock);
    auto found = table.live.find(stamp.key);
    // The address alone is not enough, as a newer object may have taken it.
    return found != table.live.end() && found->second.serial == stamp.serial;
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
