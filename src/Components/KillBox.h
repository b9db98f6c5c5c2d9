// KillBox: a hazard. When the player object touches the kill box's object (through the object's
// BoxColliderComp) it sends the player the game's Kill, through the route the game installs (SetKillRoute);
// every EditorDraw it outlines its object in red so that level designers see where the hazards are. It keeps
// no state between events. Scripts see it as the Lua class KillBox, which has the Component's Owner and Space
// and nothing of its own: a script that meets an object tests whether it is a hazard by reading its KillBox.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/SpaceSubscription.h"
#include "Graphics/DrawEvents.h"

struct lua_State;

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

    // Registers the Lua class KillBox (wrap_KillBox.cpp).
    static void BindLua(lua_State* L);

    // Sends Kill {killer} to the victim; the game installs it at start-up. Until then no kill is sent.
    using KillRoute = void (*)(const GameObject* victim, GameObject* killer);
    static void SetKillRoute(KillRoute route);

private:
    // The EditorDraw of the space the owner stands in when it wakes.
    SpaceSubscription<Events::EditorDraw> subscription_;
};

} // namespace KestrinEngine
