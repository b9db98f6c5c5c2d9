// EditorDropDownBox: the properties window's one drop-down list. A chooser button that is pressed fills it
// with its options and opens it below itself; the list lies on top of the window's panels, sees every left
// click first, and a click on one of its rows selects that option in the chooser (and closes the list).
#pragma once

#include "EditorUI/Widgets/ChooserOption.h"
#include "EditorUI/Widgets/EditorUI.h"

#include <memory>
#include <string>
#include <vector>

namespace KestrinEngine {

class EditorChooserButton;

class EditorDropDownBox : public EditorUI {
public:
    // Rows shown at most, and their height.
    static constexpr int shownRows = 10;
    static constexpr int rowHeight = 24;

    EditorDropDownBox(SDL_Renderer* renderer, WidgetServices& services);

    // Renders the text (fitted to the list's size) in the colour and appends it; nothing is added when the
    // editor font cannot be made.
    void AddOption(const std::string& text, int colour);
    void ClearOptions();
    // Fills the list with the chooser's options and opens it below the chooser.
    void OpenFor(EditorChooserButton& chooser);
    void Close() { open_ = false; }
    bool IsOpen() const { return open_; }
    const std::vector<std::unique_ptr<ChooserOption>>& Options() const { return options_; }

    // A left press in the window: true when the list took it (a click on the open list, which closes it).
    bool HandleClick(SDL_Window* window);
    // The mouse wheel over the open list moves the rows by the amount (positive: down the list).
    void Scroll(SDL_Window* window, int amount);

    void Draw(SDL_Window* window, SDL_Renderer* renderer) override;
    void Update(SDL_Window* window, const double& dt) override;
    void Resize(SDL_Renderer* renderer) override;
    const char* TypeName() const override { return "EditorDropDownBox"; }
    void Describe(Platform::JsonValue& entry) const override;

    WidgetRef<EditorChooserButton> target_;
    std::vector<std::unique_ptr<ChooserOption>> options_;
    SDL_Texture* backgroundTexture_ = nullptr;
    SDL_Texture* selectionTexture_ = nullptr;
    int pointSize_ = 0;
    int advance_ = 0;
    int fontHeight_ = 0;
    bool open_ = false;
    unsigned count_ = 0;
    // The drawn row under the mouse (0 = the first row shown), -1 when the mouse is on none.
    int hover_ = 0;
    int scroll_ = 0;

private:
    // The option that the row at `row` (0 = first row shown) shows.
    int OptionAtRow(int row) const { return row + scroll_ - (scroll_ > 0 ? 1 : 0); }
    // How many rows are drawn: ten at most, fewer at the end of the list.
    int DrawnRows() const;
    // The drawn row under the window's mouse position, or -1 (below the last drawn row, beside the list).
    int RowUnderMouse(SDL_Window* window) const;
};

} // namespace KestrinEngine
