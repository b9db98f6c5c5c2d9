// The base of every file-backed asset.
#include "Core/Resource.h"

#include "Core/Messages.h"
#include "Platform/OS/ResourcePath.h"

#include <system_error>

namespace KestrinEngine {

Resource::Resource(const char* name, int priority) : priority_(priority), name_(name ? name : "")
{
}

Resource::~Resource() = default;

void Resource::SetLoadedFlag(bool loaded)
{
    {
        // The flag is atomic, yet it changes under the lock: otherwise a waiter that had just read
        // false could miss the notification and sleep until its limit.
        std::lock_guard<std::mutex> guard(lock_);
        loaded_.store(loaded, std::memory_order_release);
    }
    loadedChanged_.notify_all();
}

bool Resource::WaitUntilLoaded(std::chrono::milliseconds limit) const
{
    std::unique_lock<std::mutex> lock(lock_);
    // The condition is tested before sleeping, so a loaded resource returns at once, and again at
    // the timeout, which gives the result.
    return loadedChanged_.wait_for(lock, limit, [this] { return IsLoaded(); });
}

void Resource::SetLoaded()
{
    // Both calls take lock_ themselves, and it is not recursive, so it must not be held here.
    SetLoadedFlag(true);
    SetLoadTime();
}

void Resource::SetLoadTime()
{
    std::lock_guard<std::mutex> guard(lock_);
    loadTime_ = Clock::now();
}

Resource::TimePoint Resource::GetLoadTime() const
{
    std::lock_guard<std::mutex> guard(lock_);
    return loadTime_;
}

std::optional<std::filesystem::path> Resource::GetPath() const
{
    return Platform::ResolveResourcePath(GetDirectory(), name_);
}

bool Resource::FileChangedSinceLoad(const std::filesystem::path& path)
{
    std::error_code error;
    const TimePoint written = std::filesystem::last_write_time(path, error);
    // A file whose time cannot be read counts as unchanged.
    if (error)
        return false;
    bool changed;
    {
        std::lock_guard<std::mutex> guard(lock_);
        // Strictly earlier: a write at exactly the load time is no change.
        changed = loadTime_ < written;
    }
    if (changed)
        LogMessage(name_ + " has been updated since load\n", StandardOutput);
    return changed;
}

bool Resource::IsOutOfDate()
{
    const std::optional<std::filesystem::path> path = GetPath();
    // A name without a resolved path is never out of date.
    return path && FileChangedSinceLoad(*path);
}

} // namespace KestrinEngine
