// REPLACE: a component made by the editor's component generator. It waits until its object is woken, then
// takes part in every logic step of its object's space. Speed is saved with the level and edited in the
// editor's object editor.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"

namespace KestrinEngine {

class REPLACE : public Component {
public:
    // Subscribes Awake on the owner; the logic step is subscribed only when the owner is woken.
    explicit REPLACE(GameObject* owner);
    // Unsubscribes from the listeners it subscribed to.
    ~REPLACE() override;

    static void Register(ComponentRegistration<REPLACE>& registration);

    void Awake(const Events::Awake* event);
    void OnLogicUpdate(const Events::LogicUpdate* event);

    // Registered members: saved, loaded and edited under these names.
    float Speed = 1.0f;

private:
    SpaceSubscription<Events::LogicUpdate> subscription_;
};

} // namespace KestrinEngine
