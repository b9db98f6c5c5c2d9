// A holder's counted pointer to a resource: taking a resource counts the holder as one of its users, replacing
// or releasing it uncounts it. The count is bookkeeping only; the resource manager frees resources at shutdown.
#pragma once

#include "Core/Resource.h"

#include <utility>

namespace KestrinEngine {

template <typename T>
class ResourceHandle {
public:
    ResourceHandle() = default;
    explicit ResourceHandle(T* resource) { Set(resource); }
    ResourceHandle(const ResourceHandle& other) { Set(other.resource_); }
    ResourceHandle(ResourceHandle&& other) noexcept : resource_(std::exchange(other.resource_, nullptr)) { }
    ~ResourceHandle() { Release(); }

    ResourceHandle& operator=(const ResourceHandle& other)
    {
        Set(other.resource_);
        return *this;
    }
    ResourceHandle& operator=(ResourceHandle&& other) noexcept
    {
        if (this != &other) {
            Release();
            resource_ = std::exchange(other.resource_, nullptr);
        }
        return *this;
    }

    // Holds `resource` instead of the current one (either may be null).
    void Set(T* resource)
    {
        if (resource == resource_)
            return;
        if (resource)
            resource->AddUser();
        Release();
        resource_ = resource;
    }

    // Lets go of the held resource, if any.
    void Release()
    {
        if (resource_)
            resource_->RemoveUser();
        resource_ = nullptr;
    }

    T* Get() const { return resource_; }
    T* operator->() const { return resource_; }
    explicit operator bool() const { return resource_ != nullptr; }

private:
    T* resource_ = nullptr;
};

} // namespace KestrinEngine
