// SoundPlayer: starts a level's music and drives the wind's global variable through its object's sound
// emitter. On its first logic update it fades out every sound event and queues the music its space is
// named for; over the first ten seconds it raises the wind from 0 to 100 and updates the wind's music to
// follow it. The levels, sound events and variable are the game's (SetMusic).
//
// Made by get-or-add like any component; it follows its space's LogicUpdate from its object's Awake on, and
// its script class can also run it by hand. It requires a SoundEmitter on its object.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <string>
#include <utility>
#include <vector>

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

    // The game's music: the sound event queued in a space of each name (the first match), the global
    // variable the wind drives and the sound event updated to follow it.
    struct Music {
        std::vector<std::pair<std::string, std::string>> levelMusic;
        std::string windVariable;
        std::string windMusic;
    };
    // Installs the game's music; the record must outlive every sound player. Until then no music is queued
    // and no wind is driven.
    static void SetMusic(const Music& music);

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
