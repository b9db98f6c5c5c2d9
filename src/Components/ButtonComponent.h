// ButtonComponent: a menu button that swaps its sprite's texture with the mouse and loads a level or ends the game when
// pressed.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/MemberRegistry.h"
#include "Core/SpaceSubscription.h"

#include <glm/vec3.hpp>

#include <string>

namespace KestrinEngine {

class Transform;

// True when `point` lies inside the transform's rectangle (translation +- half the scale, edges included);
// rotation and z are ignored. A null transform is reported on standard output and gives false.
bool IsMouseInsideObject(const Transform* transform, const glm::vec3& point);

class ButtonComponent : public Component {
public:
    enum State : int {
        Pressed = 0, // left button down over the button
        Idle = 1, // mouse elsewhere, left button up
        HeldOutside = 2,
        Hover = 3,
    };

    // Subscribes Awake on the owner; the update is subscribed only when the owner is woken.
    explicit ButtonComponent(GameObject* owner);
    ~ButtonComponent() override;

    // Takes over the other's four image names and asks for their textures; the actions and the state stay.
    void CopyFrom(const ButtonComponent& other);

    static void Register(ComponentRegistration<ButtonComponent>& registration);

    void Awake(const Events::Awake* event);
    // The hit test against the mouse and the state machine.
    void OnLogicUpdate(const Events::LogicUpdate* event);
    // Enters a state with its sound and, for a press, the button's action.
    void SetState(int value);
    // Shows the image of the current state on the owner's sprite.
    void UpdateImage();

    int GetState() const { return state_; }

    // Registered members: saved, loaded and edited under these names.
    std::string overFile_;
    std::string outFile_;
    std::string downFile_;
    std::string offFile_;
    bool loadsMainMenu_ = false;
    bool loadsDemo_ = false;
    bool closesGame_ = false;

private:
    void PlaySound(const std::string& name) const;
    // The press: the first set flag of main menu, demo level, end of game.
    void Act() const;

    int state_ = Pressed;
    // The LogicUpdate of the space the owner stands in when it wakes.
    SpaceSubscription<Events::LogicUpdate> subscription_;
};

} // namespace KestrinEngine
