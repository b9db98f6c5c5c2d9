// SoundPlayer: starts a level's music and drives the "Wind" global variable through its object's sound
// emitter. On its first logic update it fades out every sound event and queues the music its space is
// named for ("Underworld" → "UnderworldLoaded", "Main Menu" → "MainMenuLoad"); over the first ten seconds
// it raises "Wind" from 0 to 100 and updates "MainMenuLoad" to follow it.
//
// Made by get-or-add like any component; it follows its space's LogicUpdate from its object's Awake on, and
// its script class can also run it by hand. It requires a SoundEmitter on its object.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

struct lua_State;

namespace KestrinEngine {

namespace Events {
struct Awake;
struct LogicUpdate;
} // namespace Events

class SoundPlayer : public Component {
public:
    // The wind climbs for this long, in seconds.
    static constexpr float kWindRampSeconds = 10.0f;

    explicit SoundPlayer(GameObject* owner);
    ~SoundPlayer() override;

    // Does nothing without an event or without a SoundEmitter on the object.
    void OnLogicUpdate(const Events::LogicUpdate* event);
    // Subscribes OnLogicUpdate to the space's LogicUpdate listener, when the component has a space.
    void Awake(const Events::Awake* event);

    bool HasStartedMusic() const { return musicStarted_; }
    float GetWindTime() const { return windTime_; }

    static void Register(ComponentRegistration<SoundPlayer>& registration);
    // Registers the Lua class SoundPlayer, derived from Component (wrap_SoundPlayer.cpp).
    static void BindLua(lua_State* L);

private:
    bool musicStarted_ = false;
    float windTime_ = 0.0f;
};

} // namespace KestrinEngine
