// The editor's main window "Kestrin Editor": the window into which the game window and the other editor
// windows are re-parented. Its own content is the bar along its top edge; `menuState_` tells which of its
// lists the bar shows (0 the normal bar, 1 File, 2 Help, 3 Create Component, 4 Transform, 5 Log Complaint,
// 6 SVN).
#pragma once

#include "EditorUI/ProjectScriptRuns.h"
#include "EditorUI/Widgets/EditorWindow.h"

#include <string>

namespace KestrinEngine {

class EditorButton;
class EditorText;

class EditorBackWindow : public EditorWindow {
public:
    // Height of the bar's rows and side of its tool buttons, in pixels.
    static constexpr int BarHeight = 29;

    EditorBackWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context);
    // Hands the re-parented windows that outlive the editor (the game window) back to the screen first.
    ~EditorBackWindow() override;

    // The version-control scripts started from the bar; each frame's Update tells those that ended.
    ProjectScriptRuns& Scripts() { return scripts_; }

    // A child window that is not the editor's and must survive the back window.
    void KeepOnClose(SDL_Window* child) { keptChildren_.push_back(child); }

    void Update(const double& dt) override;
    std::vector<const WidgetList*> ShownLists() const override { return {&GetCurrentList()}; }

    // The list `menuState_` selects; any value outside 1 to 6 gives the normal bar.
    WidgetList& GetCurrentList();
    const WidgetList& GetCurrentList() const;
    // Lays every widget out again for the window's renderer; the next Update builds the lists again for the
    // window's new width.
    void Refresh();
    // Empties the seven lists and builds them for the window's current width: menu rows are in units of a
    // twentieth of the width, BarHeight high.
    void BuildLists();
    // The battery line in the colour of the charge (percent); below 10 % the run's one low-battery backup.
    void UpdateBatteryLife(int percent);

    // The battery line's name among the normal bar's widgets.
    static constexpr const char* BatteryLabelName = "BatteryLife";

    const int barHeight_ = BarHeight;
    WidgetList normalList_;
    WidgetList fileList_;
    WidgetList editList_;
    WidgetList createList_;
    WidgetList transformList_;
    WidgetList logList_;
    WidgetList playtestingList_;
    int menuState_ = 0;
    // Set: the next Update builds the lists again.
    bool rebuildLists_ = false;

private:
    void BuildNormalList();
    void BuildFileList();
    void BuildEditList();
    void BuildTransformList();
    void BuildCreateList();
    void BuildLogList();
    void BuildPlaytestingList();
    // A button or label made by the driver's factories, owned by this window and appended to the list.
    EditorButton* AddButton(WidgetList& list, int x, int y, int w, int h, ActivateFunction function,
                            const std::string& text);
    EditorText* AddText(WidgetList& list, const std::string& text, int x, int y, int w, int h, int colour);
    // A menu row's unit: the window's width / 20.
    int Unit() const;

    std::vector<SDL_Window*> keptChildren_;
    ProjectScriptRuns scripts_;
};

} // namespace KestrinEngine
