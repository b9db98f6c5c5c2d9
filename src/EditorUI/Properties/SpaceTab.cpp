// The Space tab.
#include "EditorUI/Properties/SpaceTab.h"

#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorInput.h"
#include "EditorUI/EditorPropertiesWindow.h"

namespace KestrinEngine {

void EditorPropertiesWindow::SwitchPropertiesToSpace()
{
    currentTab_ = SpaceTab;
    spaceList_.clear();
    editor_->AddSideBarButtons(spaceList_, 25, 2);
    rowCount_ = 4;
}

void ShowObjectListCall(EditorEngine* editor)
{
    EditorInput::Run(*editor, {EditorKeyAction::ShowSpaceTab, 0, 0, 0});
}

void ShowSpacesCall(EditorEngine* editor)
{
    EditorInput::Run(*editor, {EditorKeyAction::ShowSpaceTab, 0, 0, 1});
}

} // namespace KestrinEngine
