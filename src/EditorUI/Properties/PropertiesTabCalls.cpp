// The tab buttons' functions.
#include "EditorUI/Properties/PropertiesTabCalls.h"

#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Widgets/EditorColours.h"

namespace KestrinEngine {

namespace {

// These functions switch the properties window between its tabs. Archetypes, space and export set
// the tab number and then refresh, in that order, so that the refresh already sees the new tab.
// The object editor needs the selection and is opened on its own path, and the assets tab is left
// to the window's own function.
void ShowTab(EditorContext& context, int tab)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.currentTab_ = tab;
    window.Refresh();
}

} // namespace

void OpenPropertiesTabCall(EditorContext& context)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    // OpenObjectEditor returns at once for a null selection, so without this the former tab's
    // widgets would stay listed.
    window.propertiesList_.clear();
    window.OpenObjectEditor(context.selection.Get());
}

void OpenArchetypesTabCall(EditorContext& context)
{
    ShowTab(context, EditorPropertiesWindow::ArchetypesTab);
}

void OpenSpaceTabCall(EditorContext& context)
{
    ShowTab(context, EditorPropertiesWindow::SpaceTab);
}

void OpenAssetsTabCall(EditorContext& context)
{
    PropertiesContext::Of(context).propertiesWindow->OpenAssetsTab();
}

void OpenExportTabCall(EditorContext& context)
{
    ShowTab(context, EditorPropertiesWindow::ExportTab);
}

void OpenComponentPanelCall(EditorContext& context)
{
    GameObject* selected = context.selection.Get();
    if (selected == nullptr) {
        context.messages.Push(EditorColours::Purple, "Must have object selected to open component window");
        return;
    }
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    // With the object editor already in front, the selection is not made again.
    if (window.currentTab_ == EditorPropertiesWindow::PropertiesTab)
        return;
    window.currentTab_ = EditorPropertiesWindow::PropertiesTab;
    // The same object is selected again once the tab is set; this function does not call
    // OpenObjectEditor itself.
    context.selection.Select(selected);
}

} // namespace KestrinEngine
