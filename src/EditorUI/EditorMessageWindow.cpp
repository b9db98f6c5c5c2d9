// The message window.
#include "EditorUI/EditorMessageWindow.h"

#include "EditorUI/Widgets/EditorContext.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"

namespace KestrinEngine {

// Holds the message labels in one registered list whose order is the order on the screen, index 0
// at the top. PushMessage shifts the older labels, inserts the new one and trims the end; Refresh
// lays the same labels out for a new window size, and Update draws them. Adopt gives the window
// ownership, while the list holds plain pointers.
EditorMessageWindow::EditorMessageWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context)
    : EditorWindow(window, renderer, context, "console")
{
    RegisterList(lines_);
}

void EditorMessageWindow::Update(const double& dt)
{
    UpdateAndDraw(lines_, dt, "EditorMessageWindow Update", "message was nullptr");
}

// Integer division: a height of 760 gives 760 / 38 + 50 = 70 lines, and a height of 0 still keeps
// 50.
int EditorMessageWindow::LinesKept(int windowHeight) const
{
    return windowHeight / (lineHeight_ + 2 * lineGap_) + extraLines_;
}

void EditorMessageWindow::PushMessage(int colour, const std::string& text)
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    const int kept = LinesKept(height);
    EditorText* line =
        Adopt(context_.widgets.CreateText(renderer_, text, lineX_, lineGap_, width, lineHeight_, colour));
    line->SetBackground("");
    for (std::size_t k = 1; k <= lines_.size(); ++k) {
        EditorUI* older = lines_[k - 1];
        if (older == nullptr)
            throw EditorException("Null Access", "EditorMessageWindow PushMessage", "UI was nullptr");
        // The label at index k - 1 moves to row k ahead of the insertion below, so the former top
        // line goes from y 1 to y 39.
        older->SetPosition(lineX_, lineGap_ + (lineHeight_ + 2 * lineGap_) * static_cast<int>(k));
    }
    lines_.insert(lines_.begin(), line);
    // One line at most leaves per push: after the window was made smaller the list shrinks gradually.
    if (static_cast<int>(lines_.size()) > kept)
        lines_.pop_back();
}

void EditorMessageWindow::Refresh()
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    for (std::size_t k = 0; k < lines_.size(); ++k) {
        EditorUI* line = lines_[k];
        if (line == nullptr)
            throw EditorException("Null Access", "EditorMessageWindow Refresh", "UI was nullptr");
        // Steps of 36 put the second line at y 37; the next push places all older lines in steps
        // of 38 again.
        line->SetPosition(lineX_, lineHeight_ * static_cast<int>(k) + lineGap_);
        line->SetSize(width, lineHeight_);
        line->Resize(renderer_);
    }
}

} // namespace KestrinEngine
