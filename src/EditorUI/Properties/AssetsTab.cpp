// The Assets tab.
#include "EditorUI/Properties/AssetsTab.h"

#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorInput.h"
#include "EditorUI/EditorPropertiesWindow.h"

namespace KestrinEngine {

namespace {

void ShowAssetsPanel(EditorEngine* editor, int panel)
{
    EditorInput::Run(*editor, {EditorKeyAction::ShowAssetsPanel, 0, 0, panel});
}

} // namespace

void EditorPropertiesWindow::BuildAssetsTab()
{
    importList_.clear();
    editor_->AddSideBarButtons(importList_, 25, 2);
    rowCount_ = 4;
}

void EditorPropertiesWindow::OpenAssetsTab()
{
    currentTab_ = AssetsTab;
    rebuildImport_ = true;
}

void ImportArtCall(EditorEngine*)
{
}

void ShowArtPanelCall(EditorEngine* editor)
{
    ShowAssetsPanel(editor, 0);
}

void ShowShaderPanelCall(EditorEngine* editor)
{
    ShowAssetsPanel(editor, 1);
}

void ShowBankPanelCall(EditorEngine* editor)
{
    ShowAssetsPanel(editor, 2);
}

void ShowVariablePanelCall(EditorEngine* editor)
{
    ShowAssetsPanel(editor, 3);
}

void ShowEventPanelCall(EditorEngine* editor)
{
    ShowAssetsPanel(editor, 4);
}

void ShowSpinePanelCall(EditorEngine* editor)
{
    ShowAssetsPanel(editor, 5);
}

} // namespace KestrinEngine
