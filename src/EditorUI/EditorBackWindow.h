// The editor's main window "Kestrin Editor": the window into which the game window and the other editor
// windows are re-parented. Its own content is the bar along its top edge; `menuState_` tells which of its
// lists the bar shows (0 the normal bar, 1 File, 2 Help, 3 Create Component, 4 Transform, 5 Log Complaint,
// 6 SVN).
#pragma once

#include "EditorUI/EditorWindow.h"

namespace KestrinEngine {

class EditorBackWindow : public EditorWindow {
public:
    // Height of the bar's rows and side of its tool buttons, in pixels.
    static constexpr int BarHeight = 29;

    EditorBackWindow(SDL_Window* window, SDL_Renderer* renderer, EditorEngine* editor);
    // Hands the re-parented windows that outlive the editor (the game window) back to the screen first.
    ~EditorBackWindow() override;

    // A child window that is not the editor's and must survive the back window.
    void KeepOnClose(SDL_Window* child) { keptChildren_.push_back(child); }

    void Update(const double& dt) override;
    std::vector<const WidgetList*> ShownLists() const override { return {&GetCurrentList()}; }

    // The list `menuState_` selects; any value outside 1 to 6 gives the normal bar.
    WidgetList& GetCurrentList();
    const WidgetList& GetCurrentList() const;
    // Lays every widget out again for the window's renderer.
    void Refresh();

    const int barHeight_ = BarHeight;
    WidgetList normalList_;
    WidgetList fileList_;
    WidgetList editList_;
    WidgetList createList_;
    WidgetList transformList_;
    WidgetList logList_;
    WidgetList playtestingList_;
    int menuState_ = 0;

private:
    std::vector<SDL_Window*> keptChildren_;
};

} // namespace KestrinEngine
