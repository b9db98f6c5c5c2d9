// TriggerComponent: when the player enters its box, sets sound variables and plays, stops or updates sound events.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <string>

namespace KestrinEngine {

class TriggerComponent : public Component {
public:
    explicit TriggerComponent(GameObject* owner);
    ~TriggerComponent() override;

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
