// DepthSortedListener<T>: a listener whose subscribers are called in ascending depth (the z of their owner's
// Transform), re-sorted stably before every send so that objects that moved take their new place and equal
// depths keep last frame's order. The draw listener is one: the layer that declares the draw record
// specialises EventListener<T> for it as a class derived from this.
//
// A subscriber connected as gathering may defer its drawing (sprites collect runs of like draws into one
// batch): the send opens the renderer's gathering before the first subscriber, has what was gathered drawn
// before every subscriber that draws on its own, and closes the gathering (drawing the rest) when it ends, so
// the picture keeps the depth order whatever is batched. The hooks are static, one set per event type, and
// installed by the layer that draws.
#pragma once

#include "Core/Component.h"
#include "Core/EventCallback.h"
#include "Core/GameObject.h"
#include "Core/SubscriberIndex.h"
#include "Core/Transform.h"

#include <algorithm>
#include <cstddef>
#include <list>
#include <mutex>
#include <type_traits>

namespace KestrinEngine::Events {

template <typename T>
class DepthSortedListener : public Component {
public:
    struct Subscriber {
        Component* key;
        EventCallback<T> callback;
        bool gathers;
    };

    // Runs after each subscriber's call, when installed, with this listener's source location (a GL check).
    using AfterDrawCheck = void (*)(const char* file, int line);

    // The renderer's deferred drawing: each hook may be null (none installed: every subscriber draws at once).
    struct Gathering {
        void (*open)();
        void (*flush)();
        void (*close)();
    };

    explicit DepthSortedListener(GameObject* owner) : Component(owner) { }
    ~DepthSortedListener() override = default;

    bool IsEventListener() const override { return true; }

    // Inserts before the first entry whose depth is equal or greater: among equal depths the newest is first.
    // `gathers`: the handler may leave its drawing to the renderer's gathering (see above).
    template <typename C, typename Owner>
    void Connect(C* component, void (Owner::*handler)(const T*), bool gathers = false)
    {
        static_assert(std::is_base_of_v<Component, C>, "subscribers are components");
        Insert(Subscriber{component, EventCallback<T>::Bind(component, handler), gathers});
    }

    template <auto Handler, typename C>
    void Connect(C* component, bool gathers = false)
    {
        static_assert(std::is_base_of_v<Component, C>, "subscribers are components");
        Insert(Subscriber{component, EventCallback<T>::template Bind<Handler>(component), gathers});
    }

    // Unlinks the component's first entry. During a send the entry is only emptied and goes after the send.
    void Disconnect(Component* component)
    {
        if (!index_.Built() && subscribers_.size() > SubscriberIndexThreshold)
            index_.Build(subscribers_);
        auto entry = subscribers_.end();
        if (index_.Built() && index_.Count(component) == 1) {
            entry = index_.Only(component);
        } else if (!index_.Built() || index_.Count(component) > 1) {
            // Several entries of one component: the first in depth order goes.
            entry = std::find_if(subscribers_.begin(), subscribers_.end(),
                                 [component](const Subscriber& s) { return s.key == component; });
        }
        if (entry == subscribers_.end())
            return;
        if (index_.Built())
            index_.Remove(component, entry);
        if (sending_) {
            entry->key = nullptr;
            entry->callback = EventCallback<T>();
        } else {
            subscribers_.erase(entry);
        }
    }

    void Send(const T* event)
    {
        subscribers_.sort([](const Subscriber& a, const Subscriber& b) { return DepthOf(a.key) < DepthOf(b.key); });
        struct SendingScope {
            DepthSortedListener& listener;
            explicit SendingScope(DepthSortedListener& l) : listener(l)
            {
                listener.sending_ = true;
                if (gathering.open)
                    gathering.open();
            }
            ~SendingScope()
            {
                if (gathering.close)
                    gathering.close();
                listener.sending_ = false;
                listener.subscribers_.remove_if([](const Subscriber& entry) { return entry.key == nullptr; });
            }
        } scope(*this);
        for (const Subscriber& entry : subscribers_) {
            if (!entry.key)
                continue;
            if (!entry.gathers && gathering.flush)
                gathering.flush();
            const EventCallback<T> callback = entry.callback;
            callback(event);
            if (afterDrawCheck)
                afterDrawCheck(__FILE__, __LINE__);
        }
    }

    std::size_t SubscriberCount() const { return subscribers_.size(); }

    static inline AfterDrawCheck afterDrawCheck = nullptr;
    static inline Gathering gathering{nullptr, nullptr, nullptr};

private:
    void Insert(const Subscriber& subscriber)
    {
        const float depth = DepthOf(subscriber.key);
        std::lock_guard<std::mutex> lock(subscribersLock_);
        auto place = subscribers_.begin();
        while (place != subscribers_.end() && (!place->key || depth > DepthOf(place->key)))
            ++place;
        const auto inserted = subscribers_.insert(place, subscriber);
        if (index_.Built())
            index_.Add(subscriber.key, inserted);
    }

    static float DepthOf(const Component* component)
    {
        if (!component || !component->GetOwner())
            return 0.0f;
        const Transform* transform = component->GetOwner()->GetComponent<Transform>();
        return transform ? transform->translation_.z : 0.0f;
    }

    std::list<Subscriber> subscribers_;
    SubscriberIndex<Component*, typename std::list<Subscriber>::iterator> index_;
    std::mutex subscribersLock_;
    bool sending_ = false;
};

} // namespace KestrinEngine::Events
