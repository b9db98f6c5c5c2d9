// Labels.
#include "EditorUI/Widgets/EditorText.h"

#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorFocus.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/EditorSelection.h"
#include "EditorUI/Widgets/WidgetInput.h"
#include "Platform/Json/JsonValue.h"

namespace KestrinEngine {

EditorText::EditorText(SDL_Renderer* renderer, WidgetServices& services)
    : EditorUI(services, renderer, TextKind)
    , background_(services.pictures.GetTexture("TextBackground.png", renderer))
{
}

// Only the text's texture is the label's own; destroying the background here would leave the cache
// and other widgets with a dead texture.
EditorText::~EditorText()
{
    if (textTexture_ != nullptr)
        SDL_DestroyTexture(textTexture_);
}

void EditorText::SetText(int colour, const std::string& text)
{
    colour_ = colour;
    text_ = text;
    RenderText(renderer_, text_, colour_, textTexture_, pointSize_, advance_, fontHeight_);
}

void EditorText::SetBackground(const std::string& name)
{
    background_ = name.empty() ? nullptr : services_.pictures.GetTexture(name, renderer_);
}

// The renderer passed in is ignored because the textures must belong to the one the label was
// built with.
void EditorText::Resize(SDL_Renderer*)
{
    RenderText(renderer_, text_, colour_, textTexture_, pointSize_, advance_, fontHeight_);
}

// The background goes first so that the text lies over it, and it is drawn even while there is no
// text texture.
void EditorText::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (hidden_)
        return;
    const SDL_Rect rectangle = DrawRect();
    if (background_ != nullptr)
        SDL_RenderCopy(renderer, background_, nullptr, &rectangle);
    if (textTexture_ == nullptr)
        return;
    // The inset scales with the label: a 300 by 40 rectangle at (10, 20) puts the text at (30,
    // 30). The width is one advance per byte, so five ASCII characters with an advance of 8 are
    // drawn 40 wide.
    const SDL_Rect textRectangle{rectangle.x + rectangle.w / 15, rectangle.y + rectangle.h / 4,
                                 advance_ * static_cast<int>(text_.size()), fontHeight_};
    SDL_RenderCopy(renderer, textTexture_, nullptr, &textRectangle);
}

void EditorText::Describe(Platform::JsonValue& entry) const
{
    entry["text"] = text_;
    entry["colour"] = EditorColours::Name(colour_);
    entry["pointSize"] = pointSize_;
}

} // namespace KestrinEngine
