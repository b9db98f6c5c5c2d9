// ButtonComponent: a menu button that swaps its sprite's texture with the mouse and loads a level or ends the game when pressed.
#pragma once

#include "Core/Component.h"
#include "Core/MemberRegistry.h"

#include <string>

namespace KestrinEngine {

class ButtonComponent : public Component {
public:
    explicit ButtonComponent(GameObject* owner);
    ~ButtonComponent() override;

    // Takes over the other's settings (an archetype spawn, the editor's duplicate).
    void CopyFrom(const ButtonComponent& other);

    static void Register(ComponentRegistration<ButtonComponent>& registration);

    // Registered members: saved, loaded and edited under these names.
    std::string overFile_;
    std::string outFile_;
    std::string downFile_;
    std::string offFile_;
    bool loadsMainMenu_ = false;
    bool loadsDemo_ = false;
    bool closesGame_ = false;
};

} // namespace KestrinEngine
