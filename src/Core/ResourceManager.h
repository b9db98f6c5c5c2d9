// Owns every resource of the run and hands them out by name. A request returns at once with an object that may
// not be loaded yet: types that load on the main thread (LoadsAsync false) wait on a priority heap that
// LoadQueued empties, lowest priority first; the others are posted to the manager's own worker pool.
// Nothing is freed before UnloadAll. The manager knows no resource type: a type is any class derived from
// Resource with a (const char* name, int priority) constructor.
#pragma once

#include "Core/DynamicJobQueue.h"
#include "Core/Resource.h"
#include "Core/SharedResource.h"

#include <concepts>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace KestrinEngine {

template <typename T>
concept ResourceType = std::derived_from<T, Resource> && std::constructible_from<T, const char*, int>;

class ResourceManager {
public:
    // The loader gets LoaderWorkerCount(processorCount) workers; it is not started here.
    explicit ResourceManager(unsigned processorCount);
    ~ResourceManager();

    ResourceManager(const ResourceManager&) = delete;
    ResourceManager& operator=(const ResourceManager&) = delete;

    // The resource of that name, created and queued for loading on the first request. Null when the name
    // belongs to a resource of another type, or to one deleted by UnloadAll. A later request keeps the
    // first priority. Safe from any thread.
    template <ResourceType T>
    T* GetResource(int priority, const std::string& name);

    template <ResourceType T>
    T* GetResourceByName(const std::string& name)
    {
        return GetResource<T>(0, name);
    }

    // Shorthands for the two most requested types (Core/SharedResource.h); the caller includes the type's
    // header, which names the type.
    template <typename T = void>
    SharedResourceOr<T, SharedResource::Shader>* GetShader(const std::string& name)
    {
        return GetResource<SharedResourceOr<T, SharedResource::Shader>>(0, name);
    }
    template <typename T = void>
    SharedResourceOr<T, SharedResource::Texture>* GetTexture(const std::string& name)
    {
        return GetResource<SharedResourceOr<T, SharedResource::Texture>>(0, name);
    }

    // Loads everything on the heap on the calling thread (the main thread), lowest priority first; resources
    // queued by those loads are loaded before it returns.
    void LoadQueued();
    // Posts a job to `queue` that loads `resource`.
    static void QueueAsyncLoad(ThreadPool::DynamicJobQueue* queue, Resource* resource);
    // The body of every load: the type's Load, with what it throws reported.
    static void LoadResource(Resource* resource);
    // Stops the loader, then deletes every resource in name order; the names stay, mapped to nothing.
    void UnloadAll();

    // The loader's workers: the engine starts them once its start-up allows loads; PendingJobs tells scripts
    // whether loads are outstanding.
    ThreadPool::DynamicJobQueue& GetLoader() { return *loader_; }
    // Resources waiting on the main-thread heap.
    std::size_t QueuedCount();
    // True while a requested resource is not loaded yet: one waits on the heap, or the loader has work.
    bool LoadsOutstanding();
    // Loads the heap on the calling thread (the main thread) and waits for the loader, again until no load is
    // outstanding (a load may request further resources).
    void LoadEverything();

private:
    Resource* Find(const std::string& name);
    void Enter(const std::string& name, Resource* resource);

    std::vector<Resource*> loadQueue_;
    std::map<std::string, std::unique_ptr<Resource>> resources_;
    std::mutex queueLock_; // guards loadQueue_; taken inside mapLock_, never the other way round
    std::mutex mapLock_; // guards resources_ for a whole get-or-create
    std::unique_ptr<ThreadPool::DynamicJobQueue> loader_;
};

// The process-wide resource manager, published by the engine at start-up.
inline ResourceManager* gResourceManager = nullptr;

template <ResourceType T>
T* ResourceManager::GetResource(int priority, const std::string& name)
{
    std::lock_guard<std::mutex> guard(mapLock_);
    const auto found = resources_.find(name);
    if (found != resources_.end())
        return dynamic_cast<T*>(found->second.get());
    auto created = std::make_unique<T>(name.c_str(), priority);
    T* resource = created.get();
    Enter(name, created.release());
    return resource;
}

} // namespace KestrinEngine
