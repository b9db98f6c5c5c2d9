// The object editor (tab 0): the selection's title, name, component and script sections, and the choosers
// that add a script or a component.
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorText.h"

namespace KestrinEngine {

void EditorPropertiesWindow::OpenObjectEditor(GameObject* object)
{
    if (object == nullptr)
        return;
    const int width = Width();
    pendingPropertiesList_.clear();
    editor_->AddSideBarButtons(pendingPropertiesList_, 25, 2);
    EditorText* title =
        Adopt(editor_->CreateText(renderer_, "Object Editor", 0, 100, width / 2, 25, EditorColours::White));
    title->row_ = 4;
    title->takesRow_ = true;
    pendingPropertiesList_.push_back(title);
    rebuildProperties_ = true;
    SetTabTargetsInList(pendingPropertiesList_);
    rowCount_ = 5;
}

} // namespace KestrinEngine
