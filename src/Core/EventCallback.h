// EventCallback<T>: a member function bound to its object, as an event listener stores it. It is a small
// value type that copies without allocating, so a send can call a copy of each callback cheaply (a handler
// may connect or disconnect while it runs, which may move the listener's list).
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace KestrinEngine::Events {

template <typename T>
class EventCallback {
public:
    EventCallback() = default;

    template <typename Object, typename Owner>
    static EventCallback Bind(Object* object, void (Owner::*handler)(const T*))
    {
        static_assert(std::is_base_of_v<Owner, Object>, "the handler must be a member of the object's class");
        struct Bound {
            Owner* object;
            void (Owner::*handler)(const T*);
        };
        static_assert(sizeof(Bound) <= storageSize && std::is_trivially_copyable_v<Bound>);
        EventCallback callback;
        ::new (static_cast<void*>(callback.storage_)) Bound{object, handler};
        callback.invoke_ = [](const EventCallback& self, const T* event) {
            const Bound& bound = *std::launder(reinterpret_cast<const Bound*>(self.storage_));
            (bound.object->*bound.handler)(event);
        };
        return callback;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    void operator()(const T* event) const { invoke_(*this, event); }

private:
    static constexpr std::size_t storageSize = 4 * sizeof(void*);

    alignas(std::max_align_t) unsigned char storage_[storageSize] = {};
    void (*invoke_)(const EventCallback&, const T*) = nullptr;
};

} // namespace KestrinEngine::Events
