// SettingControl: what the settings screen's controls (SettingsButton, SettingToggle) share. The control
// gives its owner a Sprite and, once the owner wakes, follows its space's LogicUpdate: every update shows the
// live state of its setting (Refresh), and a left click over the owner's rectangle then acts on it (Click).
// It keeps the control's two textures, idle and active, and which of them is shown.
#pragma once

#include "Core/Component.h"
#include "Core/Events.h"
#include "Core/ResourceHandle.h"
#include "Core/SpaceSubscription.h"

namespace KestrinEngine {

class Texture;

class SettingControl : public Component {
public:
    // Subscribes Awake on the owner and gives the owner a Sprite.
    explicit SettingControl(GameObject* owner);
    ~SettingControl() override;

    void Awake(const Events::Awake* event);
    // Refresh, then Click when the left button was pressed over the control.
    void OnLogicUpdate(const Events::LogicUpdate* event);
    // Shows the live state for the mouse position (no input: the mouse is taken as elsewhere).
    virtual void Refresh(Input::InputManager* input) = 0;

    Texture* GetShownTexture() const { return shownTexture_.Get(); }

protected:
    void SetTextures(Texture* idle, Texture* active);
    // Shows the active texture or the idle one and answers it (null when that one was never set).
    Texture* Show(bool active);
    // True when there is input and the mouse is inside the owner's rectangle.
    bool MouseOver(Input::InputManager* input) const;
    // The control's action for a click over it.
    virtual void Click() = 0;

private:
    SpaceSubscription<Events::LogicUpdate> subscription_;
    ResourceHandle<Texture> idleTexture_;
    ResourceHandle<Texture> activeTexture_;
    ResourceHandle<Texture> shownTexture_;
};

} // namespace KestrinEngine
