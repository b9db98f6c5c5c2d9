// TriggerComponent: a one-shot sound trigger. The first time the player touches its object's box, it drives
// the audio through the SoundEmitter of its own object (global variables, then play, stop, stop-all and
// update, each when its flag is set), tells the player that the contact ended and deletes its own object.
// Every EditorDraw it outlines its object in yellow. It subscribes in its constructor: no Awake step.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Graphics/DrawEvents.h"

#include <string>

namespace KestrinEngine {

class TriggerComponent : public Component {
public:
    // Subscribes to the owner's CollisionStarted and the space's EditorDraw listeners.
    explicit TriggerComponent(GameObject* owner);
    // Unsubscribes from the listeners that exist.
    ~TriggerComponent() override;

    void OnCollisionStarted(const Events::CollisionStarted* event);
    void OnEditorDraw(const Events::EditorDraw* event);

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const TriggerComponent& other);

    static void Register(ComponentRegistration<TriggerComponent>& registration);

    // Registered members: saved, loaded and edited under these names.
    float SoundVarValue1 = 0.0f;
    float SoundVarValue2 = 0.0f;
    float SoundVarValue3 = 0.0f;
    bool DoSetVar1 = false;
    bool DoSetVar2 = false;
    bool DoSetVar3 = false;
    bool DoPlaySound = false;
    bool DoStopSound = false;
    bool DoStopAllSounds = false;
    bool DoUpdateSound = false;
    std::string SoundVar1;
    std::string SoundVar2;
    std::string SoundVar3;
    std::string PlayEvent;
    std::string StopEvent;
    std::string UpdateEvent;
};

} // namespace KestrinEngine
