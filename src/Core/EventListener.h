// EventListener<T>: delivers events of type T to the components and scripts subscribed on one object. It is
// a component in the receiving object's slot for its type (made by get-or-add when the first subscriber
// connects); senders read the slot and send only when a listener is there (SendEvent below).
//
// Send calls the member callbacks in list order (subscription order, except that Disconnect moves the last
// entry into the freed place), then the Lua functions under a protected call. An exception from a member
// callback leaves the send; a Lua function that fails is reported as a script error (each distinct error
// once) and unsubscribed, and the Lua functions after it are still called. Connect and Disconnect lock.
// A disconnect takes constant time: a long list keeps where each subscriber's entries stand
// (SubscriberIndex), so freeing a level of many objects grows with its size, not with its square.
// The Awake listener delivers once and then forgets its subscribers. The draw listener is a specialisation
// declared beside its record, in the layer above that owns what the record carries: a DepthSortedListener
// (Core/DepthSortedListener.h), which keeps its subscribers in depth order.
// The AsyncUpdate listener is sent on a worker while the main thread may connect (an object waking) or
// disconnect (a component deleted): its send holds the subscriber lock, which is recursive for it so that a
// handler may still connect during the send.
#pragma once

#include "Core/Component.h"
#include "Core/EventCallback.h"
#include "Core/EventPush.h"
#include "Core/Events.h"
#include "Core/GameObject.h"
#include "Core/HandlerErrorReport.h"
#include "Core/Messages.h"
#include "Core/SubscriberIndex.h"
#include "Platform/Lua/LifetimeRegistry.h"
#include "Platform/Lua/LuaRef.h"

#include <cstdint>
#include <exception>
#include <mutex>
#include <type_traits>
#include <vector>

namespace KestrinEngine::Events {

template <typename T>
class EventListener : public Component {
    static_assert(hasListenerClass<T>, "this event type has no listener: its sends reach nobody");

public:
    struct Subscriber {
        Component* key;
        EventCallback<T> callback;
    };

    explicit EventListener(GameObject* owner) : Component(owner) { }
    ~EventListener() override = default;

    bool IsEventListener() const override { return true; }

    // Binds the member function to the component and appends it; a component that connects twice is
    // called twice per send.
    template <typename C, typename Owner>
    void Connect(C* component, void (Owner::*handler)(const T*))
    {
        static_assert(std::is_base_of_v<Component, C>, "subscribers are components");
        Subscriber subscriber{component, EventCallback<T>::Bind(component, handler)};
        std::lock_guard<SubscriberLock> lock(subscribersLock_);
        Append(subscriber);
    }

    // The same with the handler as a template argument (Connect<&C::OnEvent>(this)): the faster call.
    template <auto Handler, typename C>
    void Connect(C* component)
    {
        static_assert(std::is_base_of_v<Component, C>, "subscribers are components");
        Subscriber subscriber{component, EventCallback<T>::template Bind<Handler>(component)};
        std::lock_guard<SubscriberLock> lock(subscribersLock_);
        Append(subscriber);
    }

    // Removes the component's first subscription: the last entry takes its place. Under the same lock as
    // Connect: a component that loses a get-or-add race is deleted (and unsubscribes) while others connect.
    void Disconnect(Component* component)
    {
        std::lock_guard<SubscriberLock> lock(subscribersLock_);
        if (!index_.Built() && subscribers_.size() > SubscriberIndexThreshold)
            index_.Build(subscribers_);
        std::size_t place = subscribers_.size();
        if (index_.Built()) {
            place = index_.TakeFirst(component, subscribers_.size());
        } else {
            for (std::size_t i = 0; i < subscribers_.size() && place == subscribers_.size(); ++i)
                if (subscribers_[i].key == component)
                    place = i;
        }
        if (place == subscribers_.size())
            return;
        const std::size_t last = subscribers_.size() - 1;
        if (place != last) {
            subscribers_[place] = subscribers_[last];
            if (index_.Built())
                index_.Move(subscribers_[place].key, last, place);
        }
        subscribers_.pop_back();
    }

    // Appends a new reference to the function; anything else is reported and ignored.
    void SubscribeLua(const Lua::LuaRef& function)
    {
        if (!function.IsFunction()) {
            LogMessage("Attempted to subscribe to event something from lua other than a function\n", StandardOutput);
            return;
        }
        luaSubscribers_.push_back(LuaSubscriber{nextLuaSerial_++, function});
    }

    // Removes the first stored function equal to it (the last takes its place); a non-function is reported.
    void UnsubscribeLua(const Lua::LuaRef& function)
    {
        if (!function.IsFunction()) {
            LogMessage("Attempted to unsubscribe to event something from lua other than a function\n", StandardOutput);
            return;
        }
        for (std::size_t i = 0; i < luaSubscribers_.size(); ++i) {
            if (luaSubscribers_[i].function == function) {
                RemoveLuaAt(i);
                return;
            }
        }
    }

    void Send(const T* event)
    {
        if constexpr (std::is_same_v<T, Awake>) {
            // Every subscription is good for one delivery; those made during the send are dropped unheard.
            const std::size_t count = subscribers_.size();
            for (std::size_t i = 0; i < count && i < subscribers_.size(); ++i) {
                const EventCallback<T> callback = subscribers_[i].callback;
                callback(event);
            }
            subscribers_.clear();
            index_.Clear();
            SendToLua(event);
            luaSubscribers_.clear();
        } else {
            std::unique_lock<SubscriberLock> sending(subscribersLock_, std::defer_lock);
            if constexpr (std::is_same_v<T, AsyncUpdate>)
                sending.lock();
            // The count is read again at every step: subscribers connected by a handler are called too.
            for (std::size_t i = 0; i < subscribers_.size(); ++i) {
                const EventCallback<T> callback = subscribers_[i].callback;
                callback(event);
            }
            SendToLua(event);
        }
    }

    std::size_t SubscriberCount() const { return subscribers_.size(); }
    std::size_t LuaSubscriberCount() const { return luaSubscribers_.size(); }

private:
    struct LuaSubscriber {
        std::uint64_t serial;
        Lua::LuaRef function;
    };

    // Called with the subscriber lock held.
    void Append(const Subscriber& subscriber)
    {
        subscribers_.push_back(subscriber);
        if (index_.Built())
            index_.Add(subscriber.key, subscribers_.size() - 1);
    }

    void RemoveLuaAt(std::size_t index)
    {
        if (index + 1 != luaSubscribers_.size())
            luaSubscribers_[index] = std::move(luaSubscribers_.back());
        luaSubscribers_.pop_back();
    }

    // The function's place: where it stood when the send began (`hint`) unless the list changed since.
    std::size_t FindLua(std::uint64_t serial, std::size_t hint) const
    {
        if (hint < luaSubscribers_.size() && luaSubscribers_[hint].serial == serial)
            return hint;
        for (std::size_t i = 0; i < luaSubscribers_.size(); ++i)
            if (luaSubscribers_[i].serial == serial)
                return i;
        return luaSubscribers_.size();
    }

    // Calls the functions stored when this step begins, each once. A function may connect or disconnect on
    // this listener while it runs: one connected now is first called by the next send, one disconnected
    // before its turn is not called. A function that fails is reported (each distinct error once) and the
    // others are still called; one that raised a Lua error is unsubscribed.
    void SendToLua(const T* event)
    {
        if (luaSubscribers_.empty())
            return;
        std::vector<std::uint64_t> pending;
        pending.reserve(luaSubscribers_.size());
        for (const LuaSubscriber& subscriber : luaSubscribers_)
            pending.push_back(subscriber.serial);
        for (std::size_t turn = 0; turn < pending.size(); ++turn) {
            const std::uint64_t serial = pending[turn];
            const std::size_t index = FindLua(serial, turn);
            if (index == luaSubscribers_.size())
                continue;
            lua_State* state = luaSubscribers_[index].function.State();
            const int top = lua_gettop(state);
            try {
                luaSubscribers_[index].function.Push();
                // The event handle is good for this call only.
                const Lua::ScopedLifetime during(event);
                PushEvent<T>(state, event);
                if (lua_pcall(state, 1, 1, 0) != 0) {
                    const std::string message = Lua::LuaException::FromStack(state).what();
                    lua_settop(state, top);
                    const std::size_t failed = FindLua(serial, index);
                    if (failed != luaSubscribers_.size())
                        RemoveLuaAt(failed);
                    ReportHandlerError(PlaceName(), message);
                    continue;
                }
                lua_settop(state, top);
            } catch (const std::exception& error) {
                lua_settop(state, top);
                ReportHandlerError(PlaceName(), error.what());
            } catch (...) {
                lua_settop(state, top);
                ReportHandlerError(PlaceName(), "Something unavoidable happened");
            }
        }
    }

    // The object whose listener this is, for the error reports.
    std::string PlaceName() const { return owner_ ? "\"" + owner_->GetName() + "\"" : std::string("no object"); }

    using SubscriberLock = std::conditional_t<std::is_same_v<T, AsyncUpdate>, std::recursive_mutex, std::mutex>;

    std::vector<Subscriber> subscribers_;
    SubscriberIndex<Component*, std::size_t> index_;
    SubscriberLock subscribersLock_;
    std::vector<LuaSubscriber> luaSubscribers_;
    std::uint64_t nextLuaSerial_ = 0;
};

// Sends the event through the receiver's listener for T, when the receiver has one; never creates one.
// Event types without a listener class reach nobody.
template <typename T>
void SendEvent(const GameObject* receiver, const T& event)
{
    if constexpr (hasListenerClass<T>) {
        if (!receiver)
            return;
        if (EventListener<T>* listener = receiver->GetComponent<EventListener<T>>())
            listener->Send(&event);
    }
}

// Connects each handler of the component to the object's listener for the event it takes (made when
// missing), in order: ConnectTo<&C::OnLogicUpdate, &C::OnDebugDraw>(space, this). Nothing without an object.
template <auto... Handlers, typename C>
void ConnectTo(GameObject* object, C* component)
{
    if (!object)
        return;
    (object->AddComponent<EventListener<typename HandlerEvent<decltype(Handlers)>::type>>()->template Connect<Handlers>(
         component),
     ...);
}

// Removes the subscriber's first subscription from the object's listener for each of Ts, in order, where the
// object and the listener exist; never creates one. Destructors use it for the listeners they subscribed to.
template <typename... Ts>
void DisconnectFrom(const GameObject* object, Component* subscriber)
{
    if (!object)
        return;
    const auto disconnect = [&]<typename T>() {
        if (EventListener<T>* listener = object->GetComponent<EventListener<T>>())
            listener->Disconnect(subscriber);
    };
    (disconnect.template operator()<Ts>(), ...);
}

} // namespace KestrinEngine::Events
