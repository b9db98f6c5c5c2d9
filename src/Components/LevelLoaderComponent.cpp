// LevelLoaderComponent: the request handling and the fade timer.
#include "Components/LevelLoaderComponent.h"

#include "Components/GameHost.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/Messages.h"
#include "Graphics/CameraComponent.h"
#include "Graphics/ParticleSystem.h"
#include "Graphics/Sprite.h"

namespace KestrinEngine {

namespace {

// Carries out level changes as a small state machine kept in idle_, fadingOut_ and timer_.
// OnLevelLoad either passes the name to the engine at once or stores it and starts a fade-out.
// OnLogicUpdate then counts the time, requests the level when the fade-out ends and frees the
// loader when the fade-in ends. SetEngine has to precede Awake because Awake takes the timer's
// space from the engine.
CameraComponent* MainCameraOf(GameHost& engine)
{
    return engine.GetCamera()->GetComponent<CameraComponent>();
}

// The particle systems' view test: the engine's main camera for a space whose loader holds the engine.
CameraComponent* MainCameraOfSpace(const GameObject& space)
{
    const LevelLoaderComponent* loader = space.GetComponent<LevelLoaderComponent>();
    GameHost* engine = loader ? loader->GetEngine() : nullptr;
    return engine ? MainCameraOf(*engine) : nullptr;
}

} // namespace

LevelLoaderComponent::LevelLoaderComponent(GameObject* owner) : Component(owner)
{
    if (workingInstance_) {
        LogMessage("&& Error && Level loader component ONLY goes on the space. Use:\n"
                   "    Events::LevelLoad loader(\"LEVEL\");\n"
                   "    Owner->GetSpace()->SendEvent(&loader); \n"
                   "To load a level instead.\n",
                   StandardOutput);
        return;
    }
    subscription_.SubscribeAwake<&LevelLoaderComponent::Awake>(this);
    hasBeenSet_ = false;
    workingInstance_ = this;
}

LevelLoaderComponent::~LevelLoaderComponent()
{
    subscription_.Unsubscribe(this);
    Events::DisconnectFrom<Events::LevelLoad, Events::UILevelLoad>(owner_, this);
    // An inert loader fails this test, so destroying it leaves the working one in place.
    if (workingInstance_ == this)
        workingInstance_ = nullptr;
}

void LevelLoaderComponent::Register(ComponentRegistration<LevelLoaderComponent>& registration)
{
    registration.Member<VariableKind::Bool>("hasBeenSet_", &LevelLoaderComponent::hasBeenSet_);
}

void LevelLoaderComponent::SetEngine(GameHost* engine)
{
    if (engine_) {
        LogMessage("Someone tried to change the engine. Don't do that. Bad.", Error);
        return;
    }
    engine_ = engine;
    hasBeenSet_ = true;
    // The lookup is a plain function that finds the engine through the space's loader on each
    // call, so it keeps no engine pointer of its own.
    ParticleSystem::SetMainCameraLookup(&MainCameraOfSpace);
}

void LevelLoaderComponent::Awake(const Events::Awake*)
{
    Events::ConnectTo<&LevelLoaderComponent::OnLevelLoad, &LevelLoaderComponent::OnUILevelLoad>(owner_, this);
    if (engine_)
        subscription_.Subscribe<&LevelLoaderComponent::OnLogicUpdate>(this, engine_->GetSpace());
}

void LevelLoaderComponent::OnLevelLoad(const Events::LevelLoad* event)
{
    // Woken before SetEngine (a programmer error): there is nobody to hand the request to.
    if (!idle_ || !engine_)
        return;
    timer_ = 0.0f;
    fadeTime_ = event->fadeTime;
    // Written as a negation so that a NaN fade time, like zero or a negative one, takes the
    // immediate path instead of starting a fade that could not end.
    if (!(fadeTime_ > 0.0f)) {
        engine_->RequestLevel(event->levelName);
        idle_ = true;
        return;
    }
    // The level is requested only when the fade-out ends, in a later update, so the loader keeps
    // its own copy of the name.
    pendingLevel_ = event->levelName;
    fadingOut_ = true;
    idle_ = false;
    engine_->SetPaused(false);
    if (CameraComponent* camera = MainCameraOf(*engine_))
        camera->FadeOut(fadeTime_);
    if (GameObject* uiSpace = engine_->GetUISpace())
        if (GameObject* gear = uiSpace->FindChild("Gear"))
            if (Sprite* sprite = gear->GetComponent<Sprite>())
                sprite->SetAlpha(0.0f);
}

void LevelLoaderComponent::OnUILevelLoad(const Events::UILevelLoad* event)
{
    if (engine_)
        engine_->LoadUILevel(event->levelName);
}

void LevelLoaderComponent::OnLogicUpdate(const Events::LogicUpdate* event)
{
    if (idle_ || !(fadeTime_ > 0.0f) || !engine_)
        return;
    timer_ = static_cast<float>(static_cast<double>(timer_) + event->DeltaTime);
    // With a fade time of 0.5 and updates of 0.25, the second update requests the level and
    // restarts the timer, and the fourth makes the loader idle again.
    if (fadingOut_ && timer_ >= fadeTime_) {
        engine_->RequestLevel(pendingLevel_);
        fadingOut_ = false;
        timer_ = 0.0f;
        if (CameraComponent* camera = MainCameraOf(*engine_))
            camera->FadeIn(fadeTime_);
    } else if (!fadingOut_ && timer_ >= fadeTime_) {
        idle_ = true;
    }
}

} // namespace KestrinEngine
