// ButtonComponent.
#include "Components/ButtonComponent.h"
#include "Core/Messages.h"

#include "AudioEngine/SoundEmitter.h"
#include "Components/ContentNames.h"
#include "Components/GameHost.h"
#include "Components/LevelLoaderComponent.h"
#include "Core/EventListener.h"
#include "Core/GameObject.h"
#include "Core/InputManager.h"
#include "Core/ResourceManager.h"
#include "Core/Transform.h"
#include "Graphics/Sprite.h"
#include "Graphics/Texture.h"

namespace KestrinEngine {

// Turns the mouse position and left button into one of four button states, each with its own image
// and two of them with a sound. The constructor hooks Awake and Awake hooks LogicUpdate, so hit
// tests start only once the owner is woken. OnLogicUpdate sends a press through SetState, which
// also runs the action, and sets the other states itself. Both paths store state_ before calling
// UpdateImage, which picks the texture from it.
bool IsMouseInsideObject(const Transform* transform, const glm::vec3& point)
{
    if (!transform) {
        LogMessage("&& Error && Transform given to IsMouseInsideObject was nullptr.\n", StandardOutput);
        return false;
    }
    // Scale is the full width and height, so half reaches each way: translation x 10 with scale x
    // 4 accepts 8 to 12.
    const glm::vec3& t = transform->translation_;
    const glm::vec2& s = transform->scale_;
    return t.x - s.x * 0.5f <= point.x && point.x <= t.x + s.x * 0.5f && t.y - s.y * 0.5f <= point.y &&
           point.y <= t.y + s.y * 0.5f;
}

ButtonComponent::ButtonComponent(GameObject* owner) : Component(owner)
{
    subscription_.SubscribeAwake<&ButtonComponent::Awake>(this);
}

ButtonComponent::~ButtonComponent()
{
    subscription_.Unsubscribe(this);
}

void ButtonComponent::CopyFrom(const ButtonComponent& other)
{
    overFile_ = other.overFile_;
    outFile_ = other.outFile_;
    downFile_ = other.downFile_;
    offFile_ = other.offFile_;
    // Without a resource manager only the names are copied.
    if (gResourceManager)
        for (const std::string* name : {&overFile_, &outFile_, &downFile_, &offFile_})
            gResourceManager->GetTexture(*name);
}

void ButtonComponent::Register(ComponentRegistration<ButtonComponent>& registration)
{
    registration.Member<VariableKind::String>("overFile_", &ButtonComponent::overFile_);
    registration.Member<VariableKind::String>("outFile_", &ButtonComponent::outFile_);
    registration.Member<VariableKind::String>("downFile_", &ButtonComponent::downFile_);
    registration.Member<VariableKind::String>("offFile_", &ButtonComponent::offFile_);
    registration.Member<VariableKind::Bool>("loadsMainMenu_", &ButtonComponent::loadsMainMenu_);
    registration.Member<VariableKind::Bool>("loadsDemo_", &ButtonComponent::loadsDemo_);
    registration.Member<VariableKind::Bool>("closesGame_", &ButtonComponent::closesGame_);
    registration.Requires("Transform");
    registration.Requires("Sprite");
    registration.Requires("SoundEmitter");
}

void ButtonComponent::Awake(const Events::Awake*)
{
    subscription_.Subscribe<&ButtonComponent::OnLogicUpdate>(this);
}

void ButtonComponent::OnLogicUpdate(const Events::LogicUpdate* event)
{
    const Transform* transform = owner_ ? owner_->GetComponent<Transform>() : nullptr;
    if (!transform) {
        LogMessage("&& Error && Owners transform was nullptr in OnLogicUpdate for ButtonComponent.\n", StandardOutput);
        return;
    }
    if (!event || !event->Input)
        return;
    const bool inside = IsMouseInsideObject(transform, event->Input->GetMousePosition());
    const bool down = event->Input->IsLeftMouseDown();
    // A held button comes here on every update, but SetState ignores an unchanged state, so one
    // press acts once. Because state_ starts as Pressed, a mouse button already held over the
    // object at its first update triggers nothing. A press begun outside and dragged in does act,
    // since only the current position and button count.
    if (inside && down) {
        SetState(Pressed);
        return;
    }
    const int next = inside ? Hover : (down ? HeldOutside : Idle);
    // Without this exit the hover sound would be requested again on every update while the mouse
    // rests on the button.
    if (state_ == next)
        return;
    state_ = next;
    if (next == Hover)
        PlaySound("MainButtonHover");
    UpdateImage();
}

void ButtonComponent::SetState(int value)
{
    if (value == state_)
        return;
    // Stored before the action runs, so a nested SetState(Pressed) reached from Act returns at
    // once instead of acting twice.
    state_ = value;
    if (value == Pressed) {
        PlaySound("MainButtonDown");
        Act();
    } else if (value == Hover) {
        PlaySound("MainButtonHover");
    }
    UpdateImage();
}

void ButtonComponent::UpdateImage()
{
    Sprite* sprite = owner_ ? owner_->GetComponent<Sprite>() : nullptr;
    if (!sprite)
        return;
    const std::string* name = nullptr;
    const char* member = nullptr;
    switch (state_) {
    case Pressed:
        name = &downFile_;
        member = "downFile_";
        break;
    case Idle:
        name = &offFile_;
        member = "offFile_";
        break;
    case HeldOutside:
        name = &outFile_;
        member = "outFile_";
        break;
    case Hover:
        name = &overFile_;
        member = "overFile_";
        break;
    // SetState accepts any int, so a value such as 7 can get here; the sprite then keeps its last
    // texture.
    default: LogMessage("&& Error && Button state was not in range of enum!\n", StandardOutput); return;
    }
    // An unset name leaves the previous state's texture showing. The owner can be used without a
    // check because the sprite was found through it.
    if (name->empty()) {
        LogMessage(std::string(member) + " was empty string on " + owner_->GetName() + "\n", StandardOutput);
        return;
    }
    sprite->SetTexture(*name);
}

void ButtonComponent::PlaySound(const std::string& name) const
{
    if (owner_)
        if (SoundEmitter* emitter = owner_->GetComponent<SoundEmitter>())
            emitter->PlaySoundEvent(name);
}

void ButtonComponent::Act() const
{
    GameObject* space = owner_ ? owner_->GetSpace() : nullptr;
    if (!space)
        return;
    // Either level flag returns before closesGame_ is read, so a button with one of them set never
    // quits the game. The names are looked up at the press, so content installed after the button
    // was made still applies.
    if (loadsMainMenu_ || loadsDemo_) {
        const ContentNames& names = InstalledContentNames();
        Events::SendEvent(space, Events::LevelLoad(loadsMainMenu_ ? names.mainMenuLevel : names.firstLevel, 0.0f));
        return;
    }
    if (closesGame_) {
        // Only the level space carries a loader with the engine; elsewhere the press only plays its sound.
        const auto* loader = space->GetComponent<LevelLoaderComponent>();
        if (loader && loader->GetEngine())
            loader->GetEngine()->QuitGame();
        else
            LogMessage("&& Error && " + owner_->GetName() +
                           " cannot end the game: its space has no level loader with an engine.\n",
                       StandardOutput);
    }
}

} // namespace KestrinEngine
