// DrawSubscription: the subscription every drawable component makes: a SpaceSubscription to the Draw event
// of the space the drawable was made in. At construction its Awake handler goes on the owner's Awake listener;
// when the object wakes the draw handler goes on the space's Draw listener. The destructor takes the drawable
// off both again.
#pragma once

#include "Core/SpaceSubscription.h"
#include "Graphics/DrawEvents.h"

namespace KestrinEngine {

class DrawSubscription {
public:
    // Subscribes `AwakeHandler` of `drawable` to its owner's Awake event; nothing without an owner.
    template <auto AwakeHandler, typename D>
    static void SubscribeAwake(D* drawable)
    {
        Subscription::SubscribeAwake<AwakeHandler>(drawable);
    }

    // Subscribes `DrawHandler` of `drawable` to its space's Draw event; nothing outside a space. `gathers`:
    // the handler may leave its drawing to the sprite batch (it flushes the batch itself when it draws directly).
    template <auto DrawHandler, typename D>
    static void SubscribeDraw(D* drawable, bool gathers = false)
    {
        // The Draw listener's own Connect: the batching flag has no counterpart among other space events.
        if (GameObject* space = drawable->GetSpace())
            space->AddComponent<Events::EventListener<Events::Draw>>()->template Connect<DrawHandler>(drawable,
                                                                                                      gathers);
    }

    // Takes `drawable` off its space's Draw listener and its owner's Awake listener.
    static void Unsubscribe(Component* drawable) { Subscription::UnsubscribeFrom(drawable->GetSpace(), drawable); }

private:
    using Subscription = SpaceSubscription<Events::Draw>;
};

} // namespace KestrinEngine
