// The Export/Links tab.
#include "EditorUI/Properties/ExportTab.h"

#include "EditorUI/Properties/CheatsCreator.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/GameStartPickers.h"
#include "EditorUI/Properties/PropertiesContext.h"
#include "EditorUI/Properties/PropertiesListBuilder.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorTextInput.h"
#include "Engine.h"
#include "Platform/OS/WebLink.h"

#include <initializer_list>
#include <string>

namespace KestrinEngine {

namespace {

// Builds the Export/Links tab: the side bar and two page buttons on top, and below them the page
// that exportPage_ names. The page functions return the row after their last widget, which becomes
// the window's rowCount_ and so limits scrolling. Page and link group live in the window, so a
// button's function just stores its choice and calls Refresh, and the next Update builds the tab
// anew. Several y positions are written out as 25 times the row, so they line up with those
// computed from Row only while the row height is 25.
constexpr int Row = EditorUI::RowHeight;

// A button on row `row` (then counted up) that opens the address the installation gives the label.
void LinkButton(PropertiesListBuilder& tab, int& row, const std::string& label)
{
    // Every link button has the same function; the name set below is what tells them apart, as it
    // holds the address found for the label.
    EditorButton* button =
        tab.Button(label, tab.Window().backWindowCalls_.openLink, 0, Row * row, 3 * (tab.Width() / 5), Row, row);
    button->SetName(Platform::LinkAddress(label));
    ++row;
}

// One of the export page's boxes, right of its label.
void ValueBox(PropertiesListBuilder& tab, const std::string& name, ActivateFunction function, const std::string& value,
              int row)
{
    // The quarter is rounded down before it is multiplied, so the box starts exactly where the
    // label ends: a width of 803 gives a label of 200 and a box of 600.
    const int w = tab.Width();
    tab.Label(name, 0, Row * row, w / 4, Row, row);
    EditorTextInput* box = tab.TextBox(name, w / 4, Row * row, 3 * (w / 4), Row, row);
    box->activateFunction_ = function;
    box->SetValue(value);
}

int BuildExportPage(PropertiesListBuilder& tab, EditorPropertiesWindow& window)
{
    const int w = tab.Width();
    ValueBox(tab, "Project Name", window.backWindowCalls_.projectName, window.GetProjectName(), 7);
    ValueBox(tab, "Game Title", GameTitleCall, window.context_.engine->GetGameTitle(), 8);
    tab.Label("Start Level", 0, 225, w / 4, Row, 9);
    EditorChooserButton* startLevel = tab.Chooser(true, w / 4, 225, 3 * (w / 4), Row, 9);
    startLevel->activateFunction_ = StartLevelCall;
    // spaceNames_ is an unordered set, so the options come in no particular order.
    for (const std::string& space : window.spaceNames_)
        startLevel->AddOption(space, EditorColours::White);
    // Shown, not applied: applying would mark the project changed by merely looking, and a start level that
    // is no space of the project would become the first option.
    if (!window.startLevel_.empty())
        startLevel->SelectOption(false, window.startLevel_);
    tab.Button("Save", window.backWindowCalls_.save, 0, 250, w / 2, Row, 10);
    tab.Button("Load", window.backWindowCalls_.load, w / 2, 250, w / 2, Row, 10);
    tab.Button("Cheats", ShowCheatsPageCall, 0, 275, w / 2, Row, 11);
    // The row after "Cheats" on row 11; it must grow with any row added to this page.
    return 12;
}

// Moves `row` on by one per label, so the caller can go on placing widgets below the last link.
void LinkButtons(PropertiesListBuilder& tab, int& row, std::initializer_list<const char*> labels)
{
    for (const char* label : labels)
        LinkButton(tab, row, label);
}

// The group buttons stay on row 9 whatever the group, so the user can switch between groups. A
// group without a case adds nothing and returns 11.
int BuildLinksPage(PropertiesListBuilder& tab, int group)
{
    const int w = tab.Width();
    tab.Label("Links", w / 4, 200, w / 2, Row, 8);
    tab.Button("Help", HelpLinksCall, 0, 225, w / 4, Row, 9);
    tab.Button("Team", TeamLinksCall, w / 4, 225, w / 4, Row, 9);
    tab.Button("Reference", ReferenceLinksCall, w / 2, 225, w / 4, Row, 9);
    tab.Button("Inspiration", InspirationLinksCall, 3 * (w / 4), 225, w / 4, Row, 9);
    int row = 11;
    switch (group) {
    case HelpLinks:
        tab.Label("Editor Help", w / 4, 300, w / 2, Row, 12);
        row = 13;
        break;
    case TeamLinks:
        tab.Label("Team Links", w / 4, 275, w / 2, Row, 11);
        row = 12;
        LinkButtons(tab, row,
                    {"Slack", "Trello Engine", "Trello Art", "Trello Design", "Trello Sound", "Google Drive",
                     "Git Hub Repo", "Tasks"});
        break;
    case ReferenceLinks:
        tab.Label("Reference Pages", w / 4, 275, w / 2, Row, 11);
        tab.Label("Art", w / 4, 325, w / 2, Row, 13);
        row = 14;
        LinkButtons(tab, row, {"Idrazel Art"});
        // Leaves a blank row after the single link, so this group returns 16: 14, one link, one
        // blank.
        ++row;
        break;
    case InspirationLinks:
        tab.Label("Inspiration", w / 4, 275, w / 2, Row, 11);
        tab.Label("Sounds", w / 4, 325, w / 2, Row, 13);
        row = 14;
        LinkButtons(tab, row, {"Rain", "Ocean", "Birds", "Fire"});
        // The four sound links end on row 17, so `row` is 18 here: the label goes on row 19 with a
        // blank row above it, and the music links start on row 20.
        tab.Label("Music", w / 4, Row * (row + 1), w / 2, Row, row + 1);
        row += 2;
        LinkButtons(tab, row,
                    {"De Islahnds Man", "Japan", "Emotional", "Classy", "Fancy", "Pump It Up", "Colossal Boss"});
        break;
    default: break;
    }
    return row;
}

// Refresh rebuilds the current tab, so this works from buttons that stand on the Export tab;
// called from another tab it would store the page but rebuild that other tab.
void ShowPage(EditorContext& context, int page)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.exportPage_ = page;
    window.Refresh();
}

// Leaves exportPage_ alone, because the buttons that lead here exist only while the links page is
// shown.
void ShowLinks(EditorContext& context, int group)
{
    EditorPropertiesWindow& window = *PropertiesContext::Of(context).propertiesWindow;
    window.linksPage_ = group;
    window.Refresh();
}

} // namespace

void EditorPropertiesWindow::BuildExportTab()
{
    // Makes this the shown tab, so setting rebuildExport_ is enough to open it from elsewhere.
    currentTab_ = ExportTab;
    exportList_.clear();
    AddSideBarButtons(exportList_, 25, 2);
    PropertiesListBuilder tab(*this, exportList_);
    const int w = tab.Width();
    tab.Label("Export/Links", 0, 100, w / 2, Row, 4);
    tab.Button("Export", ExportPageCall, 0, 150, w / 2, Row, 6);
    tab.Button("Links", LinksPageCall, w / 2, 150, w / 2, Row, 6);
    // Row 7 is the first free row below the page buttons and remains the row count when
    // exportPage_ matches no case.
    int row = 7;
    switch (exportPage_) {
    case ExportPage: row = BuildExportPage(tab, *this); break;
    case LinksPage: row = BuildLinksPage(tab, linksPage_); break;
    case CheatsPage: BuildCheatsPage(tab, row); break;
    default: break;
    }
    // Has to follow the page builders, since it works on the widgets that are in the list by then.
    SetTabTargetsInList(exportList_);
    rowCount_ = row;
}

// The side bar's button goes through the driver's key command, so button and key share one path;
// ExportPageCall, used inside the tab, changes the page directly.
void ShowExportPageCall(EditorContext& context)
{
    context.driver.RunKeyCommand({EditorKeyAction::ShowExportPage});
}

void ShowLinksPageCall(EditorContext& context)
{
    context.driver.RunKeyCommand({EditorKeyAction::ShowLinksPage});
}

void ExportPageCall(EditorContext& context)
{
    ShowPage(context, ExportPage);
}

void LinksPageCall(EditorContext& context)
{
    ShowPage(context, LinksPage);
}

void HelpLinksCall(EditorContext& context)
{
    ShowLinks(context, HelpLinks);
}

void TeamLinksCall(EditorContext& context)
{
    ShowLinks(context, TeamLinks);
}

void ReferenceLinksCall(EditorContext& context)
{
    ShowLinks(context, ReferenceLinks);
}

void InspirationLinksCall(EditorContext& context)
{
    ShowLinks(context, InspirationLinks);
}

} // namespace KestrinEngine
