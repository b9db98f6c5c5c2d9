// DrawSubscription: the two-stage subscription every drawable component makes. At construction its Awake
// handler goes on the owner's Awake listener; when the object wakes (and so knows its space) the draw handler
// goes on the space's Draw listener. The destructor takes the component off both again.
#pragma once

#include "Core/Component.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"

namespace KestrinEngine {

class DrawSubscription {
public:
    // Subscribes `AwakeHandler` of `drawable` to its owner's Awake event; nothing without an owner.
    template <auto AwakeHandler, typename D>
    static void SubscribeAwake(D* drawable)
    {
        if (GameObject* owner = drawable->GetOwner())
            owner->AddComponent<Events::EventListener<Events::Awake>>()->template Connect<AwakeHandler>(drawable);
    }

    // Subscribes `DrawHandler` of `drawable` to its space's Draw event; nothing outside a space. `gathers`:
    // the handler may leave its drawing to the sprite batch (it flushes the batch itself when it draws directly).
    template <auto DrawHandler, typename D>
    static void SubscribeDraw(D* drawable, bool gathers = false)
    {
        if (GameObject* space = drawable->GetSpace())
            space->AddComponent<Events::EventListener<Events::Draw>>()->template Connect<DrawHandler>(drawable, gathers);
    }

    // Takes `drawable` off its space's Draw listener and its owner's Awake listener.
    static void Unsubscribe(Component* drawable)
    {
        Events::DisconnectFrom<Events::Draw>(drawable->GetSpace(), drawable);
        Events::DisconnectFrom<Events::Awake>(drawable->GetOwner(), drawable);
    }
};

} // namespace KestrinEngine
