// EventCallback<T>: a member function bound to its object, as an event listener stores it. It is a small
// value type that copies without allocating, so a send can call a copy of each callback cheaply (a handler
// may connect or disconnect while it runs, which may move the listener's list).
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>

namespace KestrinEngine::Events {

template <typename Handler>
struct HandlerOwner;

template <typename Owner, typename Event>
struct HandlerOwner<void (Owner::*)(const Event*)> {
    using type = Owner;
};

// The event type a handler takes: Event for a void (Owner::*)(const Event*).
template <typename Handler>
struct HandlerEvent;

template <typename Owner, typename Event>
struct HandlerEvent<void (Owner::*)(const Event*)> {
    using type = Event;
};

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

    // The same with the handler fixed at compile time: the call then needs no member-function pointer and
    // the handler can be inlined into the callback, which makes a send about as cheap as a plain loop.
    template <auto Handler, typename Object>
    static EventCallback Bind(Object* object)
    {
        using Owner = typename HandlerOwner<decltype(Handler)>::type;
        static_assert(std::is_base_of_v<Owner, Object>, "the handler must be a member of the object's class");
        EventCallback callback;
        Owner* owner = object;
        ::new (static_cast<void*>(callback.storage_)) Owner*(owner);
        callback.invoke_ = [](const EventCallback& self, const T* event) {
            Owner* target = *std::launder(reinterpret_cast<Owner* const*>(self.storage_));
            (target->*Handler)(event);
        };
        return callback;
    }

    explicit operator bool() const { return invoke_ != nullptr; }
    void operator()(const T* event) const { invoke_(*this, event); }

private:
    // An object pointer and a member-function pointer (two words in the common ABIs).
    static constexpr std::size_t storageSize = 3 * sizeof(void*);

    alignas(void*) unsigned char storage_[storageSize] = {};
    void (*invoke_)(const EventCallback&, const T*) = nullptr;
};

} // namespace KestrinEngine::Events
