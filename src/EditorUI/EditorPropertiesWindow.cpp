// The properties window's frame.
#include "EditorUI/EditorPropertiesWindow.h"

#include "EditorUI/EditorDropDownBox.h"

namespace KestrinEngine {

// Draws the tab bar, the current tab's list and the drop-down list, in that order. CurrentList
// maps the tab number to its list for both Update and ShownLists, so what is drawn and what is
// reported agree. SetPropertiesList parks new rows, and the next Update swaps them in before any
// list is walked.
EditorPropertiesWindow::EditorPropertiesWindow(SDL_Window* window, SDL_Renderer* renderer, EditorEngine* editor)
    : EditorWindow(window, renderer, editor, "properties")
{
    // The pending list is registered too: its rows are not shown yet, and widgets that no
    // registered list holds go at the end of the frame.
    for (WidgetList* list : {&tabList_, &propertiesList_, &archetypesList_, &spaceList_, &importList_, &exportList_,
                             &pendingPropertiesList_, &dropDownList_})
        RegisterList(*list);
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    auto dropDown = std::make_unique<EditorDropDownBox>(renderer, editor);
    dropDown->SetPosition(10, 10);
    dropDown->SetSize(width / 2, 275);
    // Adopt takes ownership and the member keeps a plain pointer; the entry in dropDownList_ keeps
    // the box listed.
    dropDownBox_ = Adopt(std::move(dropDown));
    dropDownList_.push_back(dropDownBox_);
}

const WidgetList* EditorPropertiesWindow::CurrentList() const
{
    switch (currentTab_) {
    case PropertiesTab: return &propertiesList_;
    case ArchetypesTab: return &archetypesList_;
    case SpaceTab: return &spaceList_;
    case AssetsTab: return &importList_;
    case ExportTab: return &exportList_;
    // A tab number outside the enum leaves just the tab bar and the drop-down list to draw.
    default: return nullptr;
    }
}

std::vector<const WidgetList*> EditorPropertiesWindow::ShownLists() const
{
    std::vector<const WidgetList*> lists{&tabList_};
    if (const WidgetList* current = CurrentList())
        lists.push_back(current);
    lists.push_back(&dropDownList_);
    return lists;
}

void EditorPropertiesWindow::Update(const double& dt)
{
    if (rebuildProperties_) {
        // The rows shown so far are no longer listed and go at the end of the frame.
        propertiesList_ = pendingPropertiesList_;
        pendingPropertiesList_.clear();
        rebuildProperties_ = false;
    }
    UpdateAndDraw(tabList_, dt, "EditorPropertiesWindow Update", "UI was nullptr");
    if (const WidgetList* current = CurrentList())
        UpdateAndDraw(*current, dt, "EditorPropertiesWindow Update", "UI was nullptr");
    UpdateAndDraw(dropDownList_, dt, "EditorPropertiesWindow Update", "UI was nullptr");
}

void EditorPropertiesWindow::Refresh()
{
    // Widgets of hidden tabs are resized as well, whereas the switch below asks for a rebuild of
    // the current tab's list alone.
    for (const WidgetList* list :
         {&tabList_, &propertiesList_, &archetypesList_, &spaceList_, &exportList_, &importList_})
        for (EditorUI* widget : *list)
            if (widget != nullptr)
                widget->Resize(renderer_);
    rebuildTabs_ = true;
    switch (currentTab_) {
    case PropertiesTab: rebuildProperties_ = true; break;
    case ArchetypesTab: rebuildArchetypes_ = true; break;
    case SpaceTab: rebuildSpace_ = true; break;
    case AssetsTab: rebuildImport_ = true; break;
    case ExportTab: rebuildExport_ = true; break;
    default: break;
    }
}

void EditorPropertiesWindow::SetPropertiesList(const WidgetList& rows)
{
    // Replaces rows that still wait, so of two calls before the same Update only the second is
    // shown.
    pendingPropertiesList_ = rows;
    rebuildProperties_ = true;
}

} // namespace KestrinEngine
