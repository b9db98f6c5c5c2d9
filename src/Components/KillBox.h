// KillBox: a hazard. When the player object touches the kill box's object (through the object's
// BoxColliderComp) it sends the player Kill; every EditorDraw it outlines its object in red so that level
// designers see where the hazards are. It keeps no state between events.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/SpaceSubscription.h"

namespace KestrinEngine {

class KillBox : public Component {
public:
    // Subscribes Awake on the owner; the handlers are subscribed only when the owner is woken.
    explicit KillBox(GameObject* owner);
    // Unsubscribes from the listeners that exist.
    ~KillBox() override;

    void Awake(const Events::Awake* event);
    void OnCollisionStarted(const Events::CollisionStarted* event);
    void OnEditorDraw(const Events::EditorDraw* event);

private:
    // The EditorDraw of the space the owner stands in when it wakes.
    SpaceSubscription<Events::EditorDraw> subscription_;
};

} // namespace KestrinEngine
