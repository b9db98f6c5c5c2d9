// The Export/Links tab.
#include "EditorUI/Properties/ExportTab.h"

#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorInput.h"
#include "EditorUI/EditorPropertiesWindow.h"

namespace KestrinEngine {

void EditorPropertiesWindow::BuildExportTab()
{
    exportList_.clear();
    editor_->AddSideBarButtons(exportList_, 25, 2);
    rowCount_ = 4;
}

void ShowExportPageCall(EditorEngine* editor)
{
    EditorInput::Run(*editor, {EditorKeyAction::ShowExportPage});
}

void ShowLinksPageCall(EditorEngine* editor)
{
    EditorInput::Run(*editor, {EditorKeyAction::ShowLinksPage});
}

} // namespace KestrinEngine
