// The drop-down list of the properties window.
#include "EditorUI/Widgets/EditorDropDownBox.h"

#include "EditorUI/Widgets/ChooserHost.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorResourceManager.h"
#include "EditorUI/Widgets/WidgetInput.h"
#include "Platform/Json/JsonValue.h"

#include <algorithm>

namespace KestrinEngine {

// Shows a chooser's options as a scrolling list and hands the picked one back to it. OpenFor
// copies the options, places the list and keeps a reference to the chooser, which HandleClick
// later needs to deliver the choice. Update finds the hovered row for Draw, while a click works
// out its row afresh. Clicking, scrolling and drawing share scroll_ and must agree on which option
// a row shows.
EditorDropDownBox::EditorDropDownBox(SDL_Renderer* renderer, WidgetServices& services)
    : EditorUI(services, renderer, DropDownBoxKind)
{
    backgroundTexture_ = services_.pictures.GetTexture("DropDownBoxBackground.png", renderer_);
    selectionTexture_ = services_.pictures.GetTexture("DropDownBoxSelection.png", renderer_);
}

void EditorDropDownBox::AddOption(const std::string& text, int colour)
{
    SDL_Texture* texture = nullptr;
    // A text that cannot be rendered leaves the list as it was, so count_ stays equal to the
    // number of options.
    if (!RenderFittedText(renderer_, text, text, colour, size_.x, size_.y, texture, pointSize_, advance_, fontHeight_))
        return;
    options_.push_back(std::make_unique<ChooserOption>(colour, texture, text));
    count_ = static_cast<unsigned>(options_.size());
}

void EditorDropDownBox::ClearOptions()
{
    options_.clear();
    count_ = 0;
}

void EditorDropDownBox::OpenFor(EditorChooserButton& chooser)
{
    ClearOptions();
    for (const auto& option : chooser.options_)
        AddOption(option->text, option->colour);
    open_ = true;
    scroll_ = 0;
    // Coordinates are cut to whole pixels before the offset is added: a chooser at (40.7, 100.2)
    // puts the list at (40, 125) plus offset_.
    position_ = glm::vec2(static_cast<float>(static_cast<int>(chooser.Position().x)),
                          static_cast<float>(static_cast<int>(chooser.Position().y) + 25)) +
                offset_;
    size_.x = static_cast<float>(static_cast<int>(chooser.Size().x));
    // AddOption fitted the texts to the width the list had before, so they are rendered again now
    // that it has the chooser's width.
    Resize(renderer_);
    target_ = chooser.Ref<EditorChooserButton>();
}

bool EditorDropDownBox::HandleClick(SDL_Window* window)
{
    if (!open_ || !services_.input.IsMouseInWindow(window))
        return false;
    EditorChooserButton* target = target_.Get();
    // The chooser may have been deleted while the list was open, in which case the reference reads
    // null. This path closes the list without taking the click, leaving it to the caller.
    if (!target || !IsMouseOver(window) || options_.empty()) {
        open_ = false;
        return false;
    }
    open_ = false;
    // The row under the pointer now, not the last one hovered: a click below the drawn rows picks nothing.
    const int row = RowUnderMouse(window);
    // Inside the list but on no row: the list is closed and the click still counts as taken.
    if (row < 0)
        return true;
    const int index = OptionAtRow(row);
    // The choice may rebuild the lists (the chooser among them): everything needed afterwards is read first.
    const std::string text = options_[static_cast<std::size_t>(index)]->text;
    const bool refresh = target->refreshOnSelect_;
    target->SelectOption(true, text);
    if (refresh && services_.choosers)
        services_.choosers->RefreshAfterChoice();
    return true;
}

void EditorDropDownBox::Scroll(SDL_Window* window, int amount)
{
    if (!open_ || !IsMouseOver(window))
        return;
    // Scroll values 0 and 1 both start at the first option. The upper bound keeps the last one in
    // view: with 12 options, scroll 12 starts at index 11.
    scroll_ = std::clamp(scroll_ + amount, 0, static_cast<int>(count_));
}

int EditorDropDownBox::DrawnRows() const
{
    // With 12 options and scroll 5 the first row shows index 4, which leaves 8 rows; an empty list
    // gives 0.
    const int first = OptionAtRow(0);
    return std::clamp(static_cast<int>(options_.size()) - first, 0, shownRows);
}

int EditorDropDownBox::RowUnderMouse(SDL_Window* window) const
{
    const glm::vec3 mouse = services_.input.WindowMouse(window);
    if (mouse.x < position_.x || mouse.x > position_.x + size_.x)
        return -1;
    for (int row = 0; row < DrawnRows(); ++row) {
        const float top = position_.y + 6.0f + static_cast<float>(rowHeight * row);
        // Both edges count, so neighbouring rows share a line: 30 pixels below the list's top ends
        // row 0 and begins row 1, and the upper row wins.
        if (top <= mouse.y && mouse.y <= top + static_cast<float>(rowHeight))
            return row;
    }
    return -1;
}

void EditorDropDownBox::Update(SDL_Window* window, const double&)
{
    // With the mouse outside the window, hover_ keeps its last value.
    if (!services_.input.IsMouseInWindow(window))
        return;
    hover_ = RowUnderMouse(window);
}

void EditorDropDownBox::Draw(SDL_Window*, SDL_Renderer* renderer)
{
    if (!open_ || hidden_)
        return;
    const int x0 = static_cast<int>(position_.x);
    const int y0 = static_cast<int>(position_.y);
    const auto at = [](int value) { return static_cast<float>(value); };
    DrawTexture(renderer, backgroundTexture_, position_.x, position_.y, size_.x, size_.y);
    if (hover_ >= 0)
        DrawTexture(renderer, selectionTexture_, at(x0 + 10), at(y0 + 6 + rowHeight * std::min(hover_, shownRows - 1)),
                    at(static_cast<int>(size_.x)), at(rowHeight));
    const int rows = std::min(shownRows, static_cast<int>(count_));
    for (int row = 0; row < rows; ++row) {
        // The same mapping as OptionAtRow; if the two differed, a click would select another
        // option than the one drawn under the pointer.
        const int index = std::max(0, scroll_ - 1) + row;
        if (index >= static_cast<int>(options_.size()))
            break;
        const ChooserOption& option = *options_[static_cast<std::size_t>(index)];
        DrawTexture(renderer, option.texture, at(x0 + (row == hover_ ? 20 : 10)), at(y0 + 6 + rowHeight * row),
                    at(12 * static_cast<int>(option.text.size())), at(rowHeight));
    }
}

void EditorDropDownBox::Resize(SDL_Renderer*)
{
    // The first text that fails ends the loop, and the options after it keep the textures they
    // had.
    for (auto& option : options_)
        if (!RenderFittedText(renderer_, option->text, option->text, option->colour, size_.x, size_.y, option->texture,
                              pointSize_, advance_, fontHeight_))
            return;
}

} // namespace KestrinEngine

namespace KestrinEngine {

void EditorDropDownBox::Describe(Platform::JsonValue& entry) const
{
    Platform::JsonValue::Array options;
    for (const auto& option : options_)
        options.emplace_back(option->text);
    entry["options"] = Platform::JsonValue(std::move(options));
    entry["open"] = open_;
    entry["scroll"] = scroll_;
    entry["hover"] = hover_;
}

} // namespace KestrinEngine
