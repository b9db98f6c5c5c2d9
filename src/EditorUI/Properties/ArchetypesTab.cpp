// The Archetypes tab.
#include "EditorUI/Properties/ArchetypesTab.h"

#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorInput.h"
#include "EditorUI/EditorPropertiesWindow.h"

namespace KestrinEngine {

void EditorPropertiesWindow::BuildArchetypesTab()
{
    archetypesList_.clear();
    editor_->AddSideBarButtons(archetypesList_, 25, 2);
    rowCount_ = 4;
}

void NewArchetypeCall(EditorEngine*)
{
}

void OverwriteArchetypeCall(EditorEngine*)
{
}

void ArchetypesModeCall(EditorEngine* editor)
{
    EditorInput::Run(*editor, {EditorKeyAction::ShowArchetypesTab});
}

} // namespace KestrinEngine
