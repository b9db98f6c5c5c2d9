// The widget base: geometry, hit tests, press tracking and activation fields.
#include "EditorUI/EditorUI.h"

#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorException.h"
#include "Engine.h"

#include <SDL_ttf.h>

namespace KestrinEngine {

// Holds what widgets share: a rectangle, a hit test against the mouse in a given window, a press
// that lasts over frames, and text turned into a texture. The rectangle feeds the rest:
// IsMouseOver tests it, TrackPress starts a press with it and RenderText passes its size to the
// font step. CopyActivationFields puts the widget's identity into the editor.
EditorUI::EditorUI(EditorEngine* editor, SDL_Renderer* renderer, int kind, SerializationManager* serializationManager)
    : type_(kind), renderer_(renderer), editor_(editor), serializationManager_(serializationManager)
{
}

void EditorUI::Describe(Platform::JsonValue&) const {}

bool EditorUI::IsMouseOver(SDL_Window* window) const
{
    return IsMouseOverRect(window, position_.x, position_.y, size_.x, size_.y);
}

bool EditorUI::IsMouseOverRect(SDL_Window* window, float x, float y, float width, float height) const
{
    const glm::vec3 mouse = editor_->GetWindowMouse(window);
    return x <= mouse.x && mouse.x <= x + width && y <= mouse.y && mouse.y <= y + height;
}

void EditorUI::SetPosition(int x, int y)
{
    position_ = glm::vec2(static_cast<float>(x), static_cast<float>(y)) + offset_;
}

void EditorUI::SetSize(int w, int h)
{
    size_ = glm::vec2(static_cast<float>(w), static_cast<float>(h));
    // The size is stored first because a Resize override, such as the text box's, reads it.
    Resize(renderer_);
}

bool EditorUI::TrackPress(SDL_Window* window, bool& released)
{
    const bool hover = IsMouseOver(window);
    // A press starts only with a click over the widget, then lasts while the button is down, even
    // if the mouse leaves. The call that finds the button up reports released once, so call this
    // once per frame.
    const bool pressed = pressed_ ? editor_->GetEngine()->Input().IsLeftMouseDown() : hover && editor_->clickedThisFrame_;
    released = pressed_ && !pressed;
    pressed_ = pressed;
    return hover;
}

void EditorUI::CopyActivationFields() const
{
    editor_->activatedName_ = name_;
    editor_->activatedGroup_ = group_;
    editor_->activatedId_ = id_;
    editor_->activatedTag_ = tag_;
}

SDL_Rect EditorUI::DrawRect() const
{
    return {static_cast<int>(position_.x), static_cast<int>(position_.y), static_cast<int>(size_.x),
            static_cast<int>(size_.y)};
}

void EditorUI::RenderText(SDL_Renderer* renderer, const std::string& text, int colour, SDL_Texture*& texture,
                          int& pointSize, int& advance, int& fontHeight)
{
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
        // Null from here on, so the early returns below leave no pointer to the destroyed texture.
        texture = nullptr;
    }
    TTF_Font* font = nullptr;
    try {
        int secondarySize = 0;
        font = editor_->CreateFontTexture(text, fontHeight, advance, pointSize, secondarySize, renderer, size_.x,
                                          size_.y);
    } catch (const EditorException&) {
        return;
    }
    // Empty text gets no texture, but returns only after the font step has been handed the size
    // and advance references.
    if (text.empty())
        return;
    SDL_Surface* surface = TTF_RenderText_Solid(font, text.c_str(), EditorColours::ToSDLColor(colour));
    if (surface == nullptr)
        return;
    texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
}

} // namespace KestrinEngine
