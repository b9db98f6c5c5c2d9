// The factories of buttons and labels.
#include "EditorUI/Widgets/WidgetFactory.h"

#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorText.h"

namespace KestrinEngine {

namespace {

// Builds buttons and labels complete with place, size and text, and passes their ownership to the
// caller. A button also gets its activation function and four state pictures, taken from one of
// two sets.
constexpr const char* NormalButtonSet[] = {"EditorButtonOn.png", "EditorButtonOff.png", "EditorButtonDown.png",
                                           "EditorButtonOut.png"};
constexpr const char* SelectedButtonSet[] = {"EditorButtonOff.png", "EditorButtonSelected.png", "EditorButtonDown.png",
                                             "EditorButtonOut.png"};

} // namespace

std::unique_ptr<EditorButton> WidgetFactory::CreateButton(SDL_Renderer* renderer, int x, int y, int w, int h,
                                                          ActivateFunction function, bool selectedSet,
                                                          bool releaseOutside, const std::string& text) const
{
    auto button = std::make_unique<EditorButton>(services_, renderer, releaseOutside);
    button->SetPosition(x, y);
    button->SetSize(w, h);
    button->SetText(renderer, text);
    button->SetActivateFunction(function);
    // Both sets hold four names, so indexes 0 to 3 fit either. With selectedSet true, slot 0 gets
    // EditorButtonOff.png and slot 1 EditorButtonSelected.png; slots 2 and 3 are the same in both.
    const auto& names = selectedSet ? SelectedButtonSet : NormalButtonSet;
    button->SetTextures(renderer, {names[0], names[1], names[2], names[3]});
    return button;
}

std::unique_ptr<EditorText> WidgetFactory::CreateText(SDL_Renderer* renderer, const std::string& text, int x, int y,
                                                      int w, int h, int colour) const
{
    // The label is given the renderer here, so SetText below needs only colour and text; a button
    // is handed it again for its text and its pictures.
    auto label = std::make_unique<EditorText>(renderer, services_);
    label->SetPosition(x, y);
    label->SetSize(w, h);
    label->SetText(colour, text);
    return label;
}

} // namespace KestrinEngine
