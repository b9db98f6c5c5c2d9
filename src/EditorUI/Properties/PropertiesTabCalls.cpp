// The tab buttons' functions.
#include "EditorUI/Properties/PropertiesTabCalls.h"

#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorPropertiesWindow.h"

namespace KestrinEngine {

namespace {

void ShowTab(EditorEngine* editor, int tab)
{
    EditorPropertiesWindow& window = *editor->propertiesWindow_;
    window.currentTab_ = tab;
    window.Refresh();
}

} // namespace

void OpenPropertiesTabCall(EditorEngine* editor)
{
    EditorPropertiesWindow& window = *editor->propertiesWindow_;
    window.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    window.propertiesList_.clear();
    window.OpenObjectEditor(editor->selectedObject_);
}

void OpenArchetypesTabCall(EditorEngine* editor)
{
    ShowTab(editor, EditorPropertiesWindow::ArchetypesTab);
}

void OpenSpaceTabCall(EditorEngine* editor)
{
    ShowTab(editor, EditorPropertiesWindow::SpaceTab);
}

void OpenAssetsTabCall(EditorEngine* editor)
{
    editor->propertiesWindow_->OpenAssetsTab();
}

void OpenExportTabCall(EditorEngine* editor)
{
    ShowTab(editor, EditorPropertiesWindow::ExportTab);
}

void OpenComponentPanelCall(EditorEngine* editor)
{
    GameObject* selected = editor->selectedObject_;
    if (selected == nullptr) {
        editor->PushMessage(EditorColours::Purple, "Must have object selected to open component window");
        return;
    }
    EditorPropertiesWindow& window = *editor->propertiesWindow_;
    if (window.currentTab_ == EditorPropertiesWindow::PropertiesTab)
        return;
    window.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    editor->SelectObject(selected);
}

} // namespace KestrinEngine
