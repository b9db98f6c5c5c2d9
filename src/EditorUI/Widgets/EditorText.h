// A label: one line of text in one colour, fitted to its rectangle, over an optional background picture
// ("TextBackground.png" until SetBackground changes it). The message window's lines are labels too.
#pragma once

#include "EditorUI/Widgets/EditorUI.h"

#include <string>

namespace KestrinEngine {

class EditorText : public EditorUI {
public:
    EditorText(SDL_Renderer* renderer, WidgetServices& services);
    ~EditorText() override;

    // Stores both and renders the text again.
    void SetText(int colour, const std::string& text);
    // An empty name removes the background; any other name is an editor picture.
    void SetBackground(const std::string& name);

    void Draw(SDL_Window* window, SDL_Renderer* renderer) override;
    void Update(SDL_Window*, const double&) override { }
    // Renders the text again, on the label's own renderer.
    void Resize(SDL_Renderer* renderer) override;
    const char* TypeName() const override { return "EditorText"; }
    void Describe(Platform::JsonValue& entry) const override;

    const std::string& Text() const { return text_; }
    int Colour() const { return colour_; }
    int PointSize() const { return pointSize_; }
    int Advance() const { return advance_; }
    int FontHeight() const { return fontHeight_; }
    bool HasBackground() const { return background_ != nullptr; }
    bool HasTextTexture() const { return textTexture_ != nullptr; }

private:
    std::string text_;
    int pointSize_ = 15;
    int advance_ = 0;
    int fontHeight_ = 0;
    int colour_ = 0;
    SDL_Texture* background_ = nullptr; // the editor's texture cache owns it
    SDL_Texture* textTexture_ = nullptr;
};

} // namespace KestrinEngine
