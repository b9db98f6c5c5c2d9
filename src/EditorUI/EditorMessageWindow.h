// The "Console Window": the editor's coloured message lines, newest at the top, with the console's log among
// them. It keeps as many lines as fit its height plus fifty; each line is a label without background.
#pragma once

#include "EditorUI/Widgets/EditorWindow.h"

#include <string>

namespace KestrinEngine {

class EditorText;

class EditorMessageWindow : public EditorWindow {
public:
    EditorMessageWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context);

    void Update(const double& dt) override;
    std::vector<const WidgetList*> ShownLists() const override { return {&lines_}; }

    // Adds a line at the top and moves the others down one place (38 pixels); the oldest goes when the list
    // holds more than the window keeps.
    void PushMessage(int colour, const std::string& text);
    // Lays the lines out again for the window's size, 36 pixels apart.
    void Refresh();

    // The number of lines kept for a window height: height / 38 + 50.
    int LinesKept(int windowHeight) const;
    // Newest first.
    const WidgetList& Lines() const { return lines_; }

    const int lineHeight_ = 36;
    const int lineGap_ = 1;
    const int lineX_ = 0;
    const int extraLines_ = 50;

private:
    WidgetList lines_;
};

} // namespace KestrinEngine
