// The properties window's frame: the tab bar, the per-tab lists and their rebuilds, scrolling.
#include "EditorUI/Properties/EditorPropertiesWindow.h"

#include "AudioEngine/SoundCue.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Properties/ArchetypesTab.h"
#include "EditorUI/Properties/AssetsTab.h"
#include "EditorUI/Properties/ExportTab.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Properties/PropertiesTabCalls.h"
#include "EditorUI/Properties/SpaceTab.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorDropDownBox.h"
#include "EditorUI/Widgets/EditorException.h"

#include <algorithm>

namespace KestrinEngine {

// Keeps one widget list per tab and, in each Update, first carries out the requested rebuilds,
// then draws the tab bar, the current tab's list and the drop-down list. Refresh and
// SetPropertiesList leave the shown lists in place: they set flags or the pending list, and the
// next Update acts on them, so a button's function can ask for a rebuild while the list holding
// that button is being walked. The lists hold plain pointers to widgets the window has adopted.
// currentTab_ selects what is drawn, refreshed and scrolled; ScrollUI also relies on rowCount_,
// which the layout code must set first.
EditorPropertiesWindow::EditorPropertiesWindow(SDL_Window* window, SDL_Renderer* renderer, EditorContext& context)
    : EditorWindow(window, renderer, context, "properties")
{
    for (WidgetList* list : {&tabList_, &propertiesList_, &archetypesList_, &spaceList_, &importList_, &exportList_,
                             &pendingPropertiesList_, &dropDownList_})
        RegisterList(*list);
    BuildTabBar();
    auto dropDown = std::make_unique<EditorDropDownBox>(renderer, context);
    dropDown->SetPosition(10, 10);
    dropDown->SetSize(Width() / 2, 275);
    // Adopt takes the unique_ptr, so the window owns the box; dropDownBox_ hands it to the
    // choosers and dropDownList_ gets it drawn.
    dropDownBox_ = Adopt(std::move(dropDown));
    dropDownList_.push_back(dropDownBox_);
}

// The window owns these cues. A cue belongs either in soundCues_ or in soundCue_, not in both, or
// it would be deleted twice; a soundCue_ that was never made is null, which delete accepts.
EditorPropertiesWindow::~EditorPropertiesWindow()
{
    for (SoundCue* cue : soundCues_)
        delete cue;
    delete soundCue_;
}

// Asks SDL at each call instead of keeping a value, so a builder that runs after a resize lays out
// in the new width.
int EditorPropertiesWindow::Width() const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    return width;
}

// Runs from the constructor and again from Update after a Refresh, so it empties tabList_ first;
// otherwise a second set of buttons would pile up on the old one.
void EditorPropertiesWindow::BuildTabBar()
{
    struct TabButton {
        const char* text;
        ActivateFunction function;
    };
    static constexpr TabButton tabs[] = {{"Properties", OpenPropertiesTabCall},
                                         {"Archetypes", OpenArchetypesTabCall},
                                         {"Space", OpenSpaceTabCall},
                                         {"Assets", OpenAssetsTabCall},
                                         {"Export/Links", OpenExportTabCall}};
    // The divisor must match the number of entries in the table. Integer division leaves a few
    // pixels free at the right: a width of 803 gives buttons of 160 and a rest of 3.
    const int tabWidth = Width() / 5;
    tabList_.clear();
    int column = 0;
    for (const TabButton& tab : tabs) {
        tabList_.push_back(Adopt(context_.widgets.CreateButton(renderer_, column * tabWidth, 0, tabWidth, 25,
                                                               tab.function, false, false, tab.text)));
        ++column;
    }
}

const WidgetList* EditorPropertiesWindow::CurrentList() const
{
    // currentTab_ is a plain int, so it can hold a number that is no tab; the null result is
    // checked by ShownLists and ResetScroll.
    switch (currentTab_) {
    case PropertiesTab: return &propertiesList_;
    case ArchetypesTab: return &archetypesList_;
    case SpaceTab: return &spaceList_;
    case AssetsTab: return &importList_;
    case ExportTab: return &exportList_;
    default: return nullptr;
    }
}

WidgetList* EditorPropertiesWindow::CurrentList()
{
    // as_const picks the const overload; without it this function would call itself forever.
    // Casting the const away is allowed because this object is not const here.
    return const_cast<WidgetList*>(std::as_const(*this).CurrentList());
}

// The order is the one Update draws in, from the bottom to the top.
std::vector<const WidgetList*> EditorPropertiesWindow::ShownLists() const
{
    std::vector<const WidgetList*> lists{&tabList_};
    if (const WidgetList* current = CurrentList())
        lists.push_back(current);
    lists.push_back(&dropDownList_);
    return lists;
}

// Rebuilds come before any drawing, and currentTab_ is read only after them, because a builder may
// change it: BuildExportTab makes its own tab the current one.
void EditorPropertiesWindow::Update(const double& dt)
{
    // Widgets a rebuild leaves out are no longer listed and go at the end of the editor's frame.
    if (rebuildTabs_) {
        BuildTabBar();
        rebuildTabs_ = false;
    }
    // The object editor is the one list not built here: it was laid out when it was handed over,
    // and emptying the pending list lets Refresh tell whether a new one is waiting.
    if (rebuildProperties_) {
        propertiesList_ = pendingPropertiesList_;
        pendingPropertiesList_.clear();
        rebuildProperties_ = false;
    }
    if (rebuildImport_) {
        importList_.clear();
        BuildAssetsTab();
        rebuildImport_ = false;
    }
    if (rebuildSpace_) {
        spaceList_.clear();
        SwitchPropertiesToSpace();
        rebuildSpace_ = false;
    }
    if (rebuildArchetypes_) {
        archetypesList_.clear();
        BuildArchetypesTab();
        rebuildArchetypes_ = false;
    }
    if (rebuildExport_) {
        exportList_.clear();
        BuildExportTab();
        // Cleared after the builder has run, so a rebuild of this tab requested during the build
        // is dropped rather than repeated in every frame.
        rebuildExport_ = false;
    }
    // The Transform rows show the selection's Transform whatever changed it since the last frame (the keys,
    // undo and redo, a snap, a typed value), before they are drawn.
    EditorRenderWindowController* tools = PropertiesContext::Of(context_).renderController;
    if (currentTab_ == PropertiesTab && tools)
        tools->UpdatePropertiesTransform();
    UpdateAndDraw(tabList_, dt, "EditorPropertiesWindow tabList_", "UI was nullptr");
    switch (currentTab_) {
    case PropertiesTab:
        UpdateAndDraw(propertiesList_, dt, "EditorPropertiesWindow propertiesList_", "UI was nullptr");
        break;
    case ArchetypesTab:
        UpdateAndDraw(archetypesList_, dt, "EditorPropertiesWindow archetypesList_", "UI was nullptr");
        break;
    case SpaceTab: UpdateAndDraw(spaceList_, dt, "EditorPropertiesWindow spaceList_", "UI was nullptr"); break;
    case AssetsTab: UpdateAndDraw(importList_, dt, "EditorPropertiesWindow importList_", "UI was nullptr"); break;
    case ExportTab: UpdateAndDraw(exportList_, dt, "EditorPropertiesWindow exportList_", "UI was nullptr"); break;
    default: break;
    }
    UpdateAndDraw(dropDownList_, dt, "EditorPropertiesWindow Update", "UI was nullptr");
}

// Resizes the widgets that exist now, then requests new ones. Just the current tab's list is
// rebuilt; the lists of the other tabs keep their widgets.
void EditorPropertiesWindow::Refresh()
{
    for (const WidgetList* list :
         {&tabList_, &propertiesList_, &archetypesList_, &spaceList_, &exportList_, &importList_})
        for (EditorUI* widget : *list)
            if (widget != nullptr)
                widget->Resize(renderer_);
    rebuildTabs_ = true;
    switch (currentTab_) {
    case PropertiesTab:
        // With no object editor handed over since the last frame the selection's is built again, so that a
        // refresh (a lock toggled, the window resized) never leaves the tab empty while an object is
        // selected.
        if (pendingPropertiesList_.empty())
            OpenObjectEditor(context_.selection.Get());
        // Without a selection OpenObjectEditor does nothing, the pending list stays empty, and the
        // next Update therefore empties the tab.
        rebuildProperties_ = true;
        break;
    case ArchetypesTab: rebuildArchetypes_ = true; break;
    case SpaceTab: rebuildSpace_ = true; break;
    case AssetsTab: rebuildImport_ = true; break;
    case ExportTab: rebuildExport_ = true; break;
    default: break;
    }
}

// Sorts each widget by its row_ into fixed, hidden or moved up. Both the flag and the offset are
// set in every case, so the result does not depend on an earlier scroll. rowCount_ must already
// describe this list, since it limits scrollRows_: with 12 rows, a scroll of 15 becomes 11.
void EditorPropertiesWindow::ScrollUI(WidgetList& list)
{
    // An empty list (no rows) never scrolls to a row before the first.
    if (scrollRows_ > rowCount_)
        scrollRows_ = std::max(0, rowCount_ - 1);
    for (EditorUI* widget : list) {
        if (widget == nullptr)
            throw EditorException("Null Access", "EditorPropertiesWindow ScrollUI", "UI was nullptr");
        const int row = widget->row_;
        if (row < firstScrolledRow_) {
            widget->hidden_ = false;
            widget->SetScrollOffset({0.0f, 0.0f});
        } else if (row <= firstScrolledRow_ + scrollRows_) {
            // The upper bound is included because that row would land on firstScrolledRow_ itself.
            // With firstScrolledRow_ 0 and scrollRows_ 2, row 2 would be drawn over the tab bar,
            // so it is hidden, and row 3 appears at row 1.
            widget->hidden_ = true;
            widget->SetScrollOffset({0.0f, 0.0f});
        } else {
            widget->hidden_ = false;
            widget->SetScrollOffset({0.0f, static_cast<float>(-EditorUI::RowHeight * scrollRows_)});
        }
    }
}

// Moves the start of the scrolled part to row 0, so that the side bar scrolls too; scrollRows_ is
// kept unless ScrollUI lowers it.
void EditorPropertiesWindow::ResetScroll()
{
    WidgetList* current = CurrentList();
    if (current == nullptr)
        return;
    firstScrolledRow_ = 0;
    ScrollUI(*current);
}

// A second call before the next Update replaces the first list. Code that changes the editor step
// by step must therefore start from NextPropertiesList, as ToggleComponentVariables does.
void EditorPropertiesWindow::SetPropertiesList(const WidgetList& rows)
{
    pendingPropertiesList_ = rows;
    rebuildProperties_ = true;
}

void EditorPropertiesWindow::RefreshAfterChoice()
{
    if (currentTab_ != PropertiesTab)
        Refresh();
}

// With unit 25 and row 2 the buttons are 50 square at y 50, which fills rows 2 and 3, so the
// caller's next widget belongs on row 4.
void EditorPropertiesWindow::AddSideBarButtons(WidgetList& list, int unit, int row)
{
    struct SideBarButton {
        const char* text;
        const char* icon;
        ActivateFunction function;
    };
    static constexpr SideBarButton buttons[] = {{"0", "IconComponent.png", OpenComponentPanelCall},
                                                {"1", "IconObject.png", ShowObjectListCall},
                                                {"2", "IconSpace.png", ShowSpacesCall},
                                                {"3", "IconArchetype.png", ArchetypesModeCall},
                                                {"4", "IconBank.png", ShowBankPanelCall},
                                                {"5", "IconVariable.png", ShowVariablePanelCall},
                                                {"6", "IconEvent.png", ShowEventPanelCall},
                                                {"7", "IconSpine.png", ShowSpinePanelCall},
                                                {"8", "IconShader.png", ShowShaderPanelCall},
                                                {"9", "IconArt.png", ShowArtPanelCall},
                                                {"*", "IconExport.png", ShowExportPageCall},
                                                {"-", "IconLink.png", ShowLinksPageCall}};
    EditorPropertiesWindow& window = *this;
    SDL_Renderer* renderer = window.GetRenderer();
    int column = 0;
    EditorButton* last = nullptr;
    for (const SideBarButton& entry : buttons) {
        EditorButton* button = window.Adopt(context_.widgets.CreateButton(
            renderer, 2 * unit * column, unit * row, 2 * unit, 2 * unit, entry.function, false, false, entry.text));
        button->SetIcon(renderer, entry.icon);
        button->row_ = row;
        list.push_back(button);
        last = button;
        ++column;
    }
    // Marked on the last button alone, so the twelve count as one row. ToggleSectionRows adds a
    // further row at the first widget marked this way, to allow for the double height.
    last->takesRow_ = true;
}

} // namespace KestrinEngine
