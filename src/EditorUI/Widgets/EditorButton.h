// A push button: four pictures for its states (hover, idle, pressed over it, pressed outside it), an
// optional icon and an optional white text. It activates when a press that started on it ends over it inside
// its window, or, for a "release outside" button (the quick bar's archetypes, dragged away), when the press
// ends away from it.
#pragma once

#include "EditorUI/Widgets/EditorUI.h"

#include <array>
#include <string>

namespace KestrinEngine {

class EditorButton : public EditorUI {
public:
    enum State : int {
        Hover = 0,
        Idle = 1,
        PressedOver = 2,
        PressedOutside = 3
    };

    EditorButton(WidgetServices& services, SDL_Renderer* renderer, bool releaseOutside);
    ~EditorButton() override;

    // State picture i becomes the editor picture of the i-th name, for that renderer.
    void SetTextures(SDL_Renderer* renderer, const std::array<std::string, 4>& names);
    void SetIcon(SDL_Renderer* renderer, const std::string& name);
    // Renders the text in white on the renderer given.
    void SetText(SDL_Renderer* renderer, const std::string& text);
    void SetActivateFunction(ActivateFunction function) { activateFunction_ = function; }

    void Draw(SDL_Window* window, SDL_Renderer* renderer) override;
    void Update(SDL_Window* window, const double& dt) override;
    void Resize(SDL_Renderer* renderer) override;
    void Activate() override;
    const char* TypeName() const override { return "EditorButton"; }
    void Describe(Platform::JsonValue& entry) const override;

    int GetState() const { return state_; }
    const std::string& Text() const { return text_; }
    bool ReleasesOutside() const { return releaseOutside_; }

private:
    bool releaseOutside_;
    bool hasText_ = false;
    std::string text_;
    int pointSize_ = 15;
    int advance_ = 0;
    int fontHeight_ = 0;
    ActivateFunction activateFunction_ = nullptr;
    std::array<SDL_Texture*, 4> stateTextures_{}; // the editor's texture cache owns them, and the icon
    SDL_Texture* icon_ = nullptr;
    SDL_Texture* textTexture_ = nullptr;
    int state_ = Idle;
};

} // namespace KestrinEngine
