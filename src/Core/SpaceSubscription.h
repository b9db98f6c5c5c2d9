// SpaceSubscription<SpaceEvents...>: the two-stage subscription a component makes to events its space sends
// (LogicUpdate, Draw, DebugDraw...). A component is made before its object wakes, and only a woken object is
// sure to stand in its space: so at construction the component's Awake handler goes on its owner's Awake
// listener, and that handler subscribes one handler for each of SpaceEvents, in their order, to the space's
// listeners. Unsubscribing takes the component off those listeners and off its owner's Awake listener (a
// component removed before its object woke must not be called by that Awake).
//
// The static functions are told the space (the drawables use the space they were made in); an instance
// subscribes once, to the space its owner stands in when it wakes (or the one it is given), remembers that
// space and unsubscribes from it.
#pragma once

#include "Core/Component.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/TypeList.h"

#include <type_traits>

namespace KestrinEngine {

template <typename... SpaceEvents>
class SpaceSubscription {
public:
    // Subscribes `AwakeHandler` of `component` to its owner's Awake event; nothing without an owner.
    template <auto AwakeHandler, typename C>
    static void SubscribeAwake(C* component)
    {
        Events::ConnectTo<AwakeHandler>(component->GetOwner(), component);
    }

    // Subscribes the handlers of `component`, one for each of SpaceEvents in order, to the space's listeners;
    // nothing without a space.
    template <auto... Handlers, typename C>
    static void SubscribeTo(GameObject* space, C* component)
    {
        static_assert(std::is_same_v<TypeList<typename Events::HandlerEvent<decltype(Handlers)>::type...>,
                                     TypeList<SpaceEvents...>>,
                      "one handler for each space event, in the same order");
        Events::ConnectTo<Handlers...>(space, component);
    }

    // Takes `component` off the space's listeners for SpaceEvents and off its owner's Awake listener.
    static void UnsubscribeFrom(const GameObject* space, Component* component)
    {
        Events::DisconnectFrom<SpaceEvents...>(space, component);
        Events::DisconnectFrom<Events::Awake>(component->GetOwner(), component);
    }

    // Subscribes the handlers to the space the owner stands in now, unless this subscription has a space
    // already; nothing when the owner has no space.
    template <auto... Handlers, typename C>
    void Subscribe(C* component)
    {
        const GameObject* owner = component->GetOwner();
        Subscribe<Handlers...>(component, owner ? owner->GetSpace() : nullptr);
    }

    // The same with the space given.
    template <auto... Handlers, typename C>
    void Subscribe(C* component, GameObject* space)
    {
        if (space_ || !space)
            return;
        space_ = space;
        SubscribeTo<Handlers...>(space, component);
    }

    // Takes `component` off the listeners of the space it subscribed to and off its owner's Awake listener.
    void Unsubscribe(Component* component) const { UnsubscribeFrom(space_, component); }

    // The space the handlers were subscribed to; null before that.
    GameObject* Space() const { return space_; }

private:
    GameObject* space_ = nullptr;
};

} // namespace KestrinEngine
