// Push buttons.
#include "EditorUI/Widgets/EditorButton.h"

#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorFocus.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/WidgetInput.h"
#include "Platform/Json/JsonValue.h"

namespace KestrinEngine {

// Runs push buttons as a small state machine. Each update turns the tracked press and the hover
// into one of four states, drawing uses that state to pick the picture, and a qualifying release
// calls the button's function through the shared activation record. The state pictures and the
// icon are borrowed from the picture cache, while the text texture belongs to the button and is
// destroyed with it.
EditorButton::EditorButton(WidgetServices& services, SDL_Renderer* renderer, bool releaseOutside)
    : EditorUI(services, renderer, ButtonKind)
    , releaseOutside_(releaseOutside)
{
}

EditorButton::~EditorButton()
{
    if (textTexture_ != nullptr)
        SDL_DestroyTexture(textTexture_);
}

void EditorButton::SetTextures(SDL_Renderer* renderer, const std::array<std::string, 4>& names)
{
    // The names must follow the order of State (hover, idle, pressed over, pressed outside),
    // because Draw indexes this array with state_.
    for (std::size_t i = 0; i < names.size(); ++i)
        stateTextures_[i] = services_.pictures.GetTexture(names[i], renderer);
}

void EditorButton::SetIcon(SDL_Renderer* renderer, const std::string& name)
{
    icon_ = services_.pictures.GetTexture(name, renderer);
}

void EditorButton::SetText(SDL_Renderer* renderer, const std::string& text)
{
    hasText_ = true;
    text_ = text;
    RenderText(renderer, text_, EditorColours::White, textTexture_, pointSize_, advance_, fontHeight_);
}

void EditorButton::Resize(SDL_Renderer* renderer)
{
    RenderText(renderer, text_, EditorColours::White, textTexture_, pointSize_, advance_, fontHeight_);
}

void EditorButton::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (hidden_)
        return;
    const SDL_Rect rectangle = DrawRect();
    if (SDL_Texture* picture = stateTextures_[static_cast<std::size_t>(state_)])
        SDL_RenderCopy(renderer, picture, nullptr, &rectangle);
    if (icon_ != nullptr)
        SDL_RenderCopy(renderer, icon_, nullptr, &rectangle);
    if (!hasText_ || textTexture_ == nullptr)
        return;
    // The inset is an eighth of the height, also across.
    const SDL_Rect textRectangle{rectangle.x + rectangle.h / 8, rectangle.y + rectangle.h / 4,
                                 advance_ * static_cast<int>(text_.size()), fontHeight_};
    // The width is one advance per byte of text: with advance_ 9, "Save" is 36 wide. A button 40
    // high insets it by 5 across and 10 down.
    SDL_RenderCopy(renderer, textTexture_, nullptr, &textRectangle);
}

void EditorButton::Update(SDL_Window* window, const double&)
{
    if (hidden_)
        return;
    bool released = false;
    const bool hover = TrackPress(window, released);
    if (hover)
        state_ = pressed_ ? PressedOver : Hover;
    else
        state_ = pressed_ ? PressedOutside : Idle;
    if (released && activateFunction_ != nullptr) {
        // Both tests need pressed_ to be cleared by the release, since neither pressed state
        // matches. The release-outside test has no window condition, so letting go beyond the
        // window counts too.
        const bool activates =
            releaseOutside_ ? state_ == Idle : state_ == Hover && services_.input.IsMouseInWindow(window);
        if (activates)
            Activate();
    }
    // This comes after the activation test, which needs the state as tracked. PressedOutside is
    // kept, so a drag that leaves the window still shows as held.
    if (!services_.input.IsMouseInWindow(window) && state_ != PressedOutside)
        state_ = Idle;
}

void EditorButton::Activate()
{
    if (activateFunction_ == nullptr)
        return;
    // The function receives only the context, so the button's details must be in the activation
    // record before the call.
    CopyActivationFields();
    services_.activation.Call(activateFunction_);
}

void EditorButton::Describe(Platform::JsonValue& entry) const
{
    entry["text"] = text_;
    entry["state"] = state_;
    entry["releaseOutside"] = releaseOutside_;
}

} // namespace KestrinEngine
