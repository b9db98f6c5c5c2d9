// Owner of every resource of the run.
#include "Core/ResourceManager.h"

#include "Core/Messages.h"

#include <algorithm>
#include <exception>

namespace KestrinEngine {

namespace {

// The heap's root is a resource with the lowest priority number.
bool LeavesLater(const Resource* a, const Resource* b)
{
    // The standard heap functions keep the greatest element at the root, so the comparison is
    // reversed: of priorities 5 and 0, 0 leaves first. Equal priorities leave in no fixed order.
    return a->GetPriority() > b->GetPriority();
}

} // namespace

ResourceManager::ResourceManager(unsigned processorCount)
    : loader_(
          std::make_unique<ThreadPool::DynamicJobQueue>(ThreadPool::DynamicJobQueue::LoaderWorkerCount(processorCount)))
{
}

ResourceManager::~ResourceManager()
{
    UnloadAll();
}

void ResourceManager::Enter(const std::string& name, Resource* resource)
{
    // Called with mapLock_ held.
    resource->manager_ = this;
    resources_[name].reset(resource);
    if (resource->LoadsAsync()) {
        QueueAsyncLoad(loader_.get(), resource);
        return;
    }
    std::lock_guard<std::mutex> guard(queueLock_);
    loadQueue_.push_back(resource);
    std::push_heap(loadQueue_.begin(), loadQueue_.end(), LeavesLater);
}

void ResourceManager::LoadQueued()
{
    for (;;) {
        Resource* next;
        {
            // The lock covers only the removal. Load runs without it, since a load that requests
            // another main-thread resource comes back through Enter, which takes this same lock.
            std::lock_guard<std::mutex> guard(queueLock_);
            if (loadQueue_.empty())
                return;
            // This moves the root to the back of the vector, where it can be popped.
            std::pop_heap(loadQueue_.begin(), loadQueue_.end(), LeavesLater);
            next = loadQueue_.back();
            loadQueue_.pop_back();
        }
        LoadResource(next);
    }
}

void ResourceManager::QueueAsyncLoad(ThreadPool::DynamicJobQueue* queue, Resource* resource)
{
    queue->AddJob([resource] { LoadResource(resource); });
}

void ResourceManager::LoadResource(Resource* resource)
{
    try {
        // A throwing load is reported and ends here, so LoadQueued goes on to the next resource.
        resource->Load();
    } catch (const std::exception& error) {
        LogMessage(resource->GetName() + " failed to load: " + error.what(), Error);
    } catch (...) {
        LogMessage(resource->GetName() + " failed to load", Error);
    }
}

void ResourceManager::UnloadAll()
{
    // The loader stops before anything is deleted, because its jobs hold raw pointers to the
    // resources.
    loader_->Stop();
    std::vector<std::unique_ptr<Resource>> unloading;
    {
        std::lock_guard<std::mutex> guard(mapLock_);
        {
            std::lock_guard<std::mutex> queueGuard(queueLock_);
            loadQueue_.clear();
        }
        // Moving out leaves a null entry under each name, so a later GetResource finds the name
        // and returns null instead of creating the resource again.
        for (auto& entry : resources_)
            if (entry.second)
                unloading.push_back(std::move(entry.second));
    }
    // Destructors run outside the lock, in name order, so a destructor may still ask the manager for a name.
    for (auto& resource : unloading)
        resource.reset();
}

std::size_t ResourceManager::QueuedCount()
{
    std::lock_guard<std::mutex> guard(queueLock_);
    return loadQueue_.size();
}

bool ResourceManager::LoadsOutstanding()
{
    return QueuedCount() > 0 || !loader_->IsIdle();
}

void ResourceManager::LoadEverything()
{
    do {
        LoadQueued();
        // Worker loads may have put main-thread resources on the heap by now, so both sources are
        // checked again before the loop ends.
        loader_->WaitForCompletion();
    } while (LoadsOutstanding());
}

} // namespace KestrinEngine
