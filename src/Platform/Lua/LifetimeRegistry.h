// Which engine objects are alive, for the script handles that point at them. An object (a game object, a
// component, an event during its delivery) begins its lifetime here and ends it when it goes away; each
// beginning gets a new serial number. A Lua handle remembers the serial it saw when it was made, so a handle
// whose object was deleted (or whose address was reused by a newer object) is refused instead of touching
// freed memory. Objects never entered here are not checked. Safe to call from any thread; the check a
// handle makes on every use takes no lock (each live object has a slot holding its serial).
#pragma once

#include <cstdint>

namespace KestrinEngine::Lua {

class LifetimeRegistry {
public:
    // What a handle keeps of its object's lifetime: the key, the serial, and the text of the Lua error raised
    // when the handle is used after the lifetime ended. A serial of 0 means the object is not tracked.
    struct Stamp {
        const void* key = nullptr;
        std::uint64_t serial = 0;
        const char* staleMessage = nullptr;
        std::uint32_t slot = 0;
    };

    static constexpr const char* ObjectGone = "object no longer exists";
    static constexpr const char* EventGone = "event no longer valid";

    // Starts the lifetime of the object at `key`; `staleMessage` must be a string with static storage.
    static void Begin(const void* key, const char* staleMessage = ObjectGone);
    // Ends the lifetime of the object at `key`; nothing happens for a key that was never begun.
    static void End(const void* key);
    // The current stamp of `key` (serial 0 when it is not tracked).
    static Stamp Current(const void* key);
    // True when the stamp is untracked or still names the live object it was taken from.
    static bool IsAlive(const Stamp& stamp);
    // How many lifetimes have ended so far: loops over objects that run handlers compare it before and after
    // a handler to learn cheaply whether anything may have been deleted meanwhile.
    static std::uint64_t EndedCount();
};

// Tracks one object for the lifetime of a scope, for example an event record while it is delivered to Lua.
// A null key, or one already tracked (the same record delivered again from inside a delivery), is left
// to whoever tracks it.
class ScopedLifetime {
public:
    explicit ScopedLifetime(const void* key, const char* staleMessage = LifetimeRegistry::EventGone);
    ~ScopedLifetime();
    ScopedLifetime(const ScopedLifetime&) = delete;
    ScopedLifetime& operator=(const ScopedLifetime&) = delete;

private:
    const void* key_;
    bool owned_;
};

} // namespace KestrinEngine::Lua
