// LevelLoaderComponent: turns a request to change the level (LevelLoad, sent to the level space) into the
// engine's level switch. With a positive fade time it unpauses the game, fades the main camera out, waits
// that long, hands the level name to the engine, fades back in over the same time and only then accepts the
// next request; requests that arrive meanwhile are dropped. Without a fade time it hands the name over at
// once. Interface-level requests (UILevelLoad) go straight to the engine.
//
// One working loader exists at a time: the entry point gives the level space its loader and hands it the
// engine. Any other loader made while that one lives prints how to load a level instead and stays inert.
// The menu components reach the engine (as their GameHost) through the working loader (GetEngine).
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"

#include <string>

namespace KestrinEngine {

class GameHost;

class LevelLoaderComponent : public Component {
public:
    // The working loader subscribes Awake on its owner; a loader made while another works stays inert.
    explicit LevelLoaderComponent(GameObject* owner);
    // Unsubscribes from the listeners that exist; a working loader gives up its place.
    ~LevelLoaderComponent() override;

    static void Register(ComponentRegistration<LevelLoaderComponent>& registration);

    // Stores the engine the first time and gives the particle systems their main camera (the engine's, in
    // the space of this loader); a later call changes nothing and is reported as an error. Must run before
    // the owner is woken.
    void SetEngine(GameHost* engine);
    GameHost* GetEngine() const { return engine_; }

    // Subscribes the handlers: the requests on the owner, the timer on the engine's level space.
    void Awake(const Events::Awake* event);
    void OnLevelLoad(const Events::LevelLoad* event);
    void OnUILevelLoad(const Events::UILevelLoad* event);
    // Advances the fade by the scaled delta time.
    void OnLogicUpdate(const Events::LogicUpdate* event);

    // True for the one loader that acts.
    bool IsWorking() const { return workingInstance_ == this; }
    // No request is being carried out: the next LevelLoad is accepted.
    bool IsIdle() const { return idle_; }
    bool IsFadingOut() const { return fadingOut_; }
    static LevelLoaderComponent* WorkingInstance() { return workingInstance_; }

    // Registered members: saved, loaded and edited under these names.
    bool hasBeenSet_ = false;

private:
    static inline LevelLoaderComponent* workingInstance_ = nullptr;

    GameHost* engine_ = nullptr;
    float fadeTime_ = 0.0f;
    float timer_ = 0.0f;
    bool fadingOut_ = false;
    bool idle_ = true;
    std::string pendingLevel_;
    // The LogicUpdate of the engine's level space as it is when the owner wakes.
    SpaceSubscription<Events::LogicUpdate> subscription_;
};

} // namespace KestrinEngine
