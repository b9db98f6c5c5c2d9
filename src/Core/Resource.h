// The base of every file-backed asset (scripts, shaders, fonts, textures, skeletons): a named object that the
// resource manager creates unloaded and loads later, on the main thread or on a loader worker as the type says.
// A type says where it loads through LoadsAsync and where its files live through GetDirectory; the manager
// needs to know nothing else about it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace KestrinEngine {

class ResourceManager;

class Resource {
public:
    using Clock = std::filesystem::file_time_type::clock;
    using TimePoint = std::filesystem::file_time_type;

    Resource(const char* name, int priority);
    virtual ~Resource();

    Resource(const Resource&) = delete;
    Resource& operator=(const Resource&) = delete;

    // Reads the resource's files. Types that succeed end with SetLoaded (or set both fields themselves).
    virtual void Load() = 0;
    // The folder prefix below the working directory, ending with '/' (for example "Resources/Textures/").
    virtual std::string GetDirectory() const = 0;
    // True when the file changed after the last successful load (prints "<name> has been updated since load").
    virtual bool IsOutOfDate();
    // True for types loaded on the resource manager's workers; false for types the main thread loads.
    virtual bool LoadsAsync() const { return false; }

    std::string GetName() const { return name_; }
    int GetPriority() const { return priority_; }
    ResourceManager* GetManager() const { return manager_; }

    // Published with release semantics: whatever the load wrote before is visible to a reader that saw true.
    bool IsLoaded() const { return loaded_.load(std::memory_order_acquire); }
    // Blocks (without polling) until the resource is loaded or `limit` has passed; true when it is loaded.
    bool WaitUntilLoaded(std::chrono::milliseconds limit) const;
    // Marks the resource loaded and records the load time.
    void SetLoaded();
    // Records the current time as the time of the last successful load.
    void SetLoadTime();
    TimePoint GetLoadTime() const;

    // The resource's file, resolved below GetDirectory(); empty for a name that would leave that folder.
    std::optional<std::filesystem::path> GetPath() const;

    // Holders count themselves (see ResourceHandle); the count never frees anything.
    void AddUser() { refCount_.fetch_add(1); }
    void RemoveUser() { refCount_.fetch_sub(1); }
    int GetUserCount() const { return refCount_.load(); }

protected:
    // Sets the loaded flag without touching the load time (a reload that keeps the old data keeps it too).
    void SetLoadedFlag(bool loaded);

    // Whether `path`'s last write is later than the last load; prints the update line when it is.
    bool FileChangedSinceLoad(const std::filesystem::path& path);

private:
    friend class ResourceManager;

    int priority_;
    std::string name_;
    std::atomic<bool> loaded_{false};
    std::atomic<int> refCount_{0};
    ResourceManager* manager_ = nullptr;
    TimePoint loadTime_{};
    mutable std::mutex lock_; // guards loadTime_; changes of loaded_ are made under it for WaitUntilLoaded
    mutable std::condition_variable loadedChanged_;
};

} // namespace KestrinEngine
