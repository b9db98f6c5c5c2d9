// The Export/Links tab.
#include "EditorUI/Properties/ExportTab.h"

#include "EditorUI/EditorBackWindowCalls.h"
#include "EditorUI/EditorButton.h"
#include "EditorUI/EditorChooserButton.h"
#include "EditorUI/EditorColours.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/EditorInput.h"
#include "EditorUI/EditorPropertiesWindow.h"
#include "EditorUI/EditorText.h"
#include "EditorUI/EditorTextInput.h"
#include "EditorUI/Properties/CheatsCreator.h"
#include "EditorUI/Properties/GameStartPickers.h"
#include "Engine.h"
#include "Platform/OS/WebLink.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace KestrinEngine {

namespace {

constexpr int Row = EditorUI::RowHeight;

// Builds the tab's rows into the window's export list.
class TabBuilder {
public:
    explicit TabBuilder(EditorPropertiesWindow& window)
        : window_(window)
        , editor_(window.editor_)
        , width_(window.Width())
    {
    }

    int Width() const { return width_; }

    void Label(const std::string& text, int x, int y, int w, int row)
    {
        Append(editor_->CreateText(window_.renderer_, text, x, y, w, Row, EditorColours::White), row);
    }

    EditorButton* Button(const std::string& text, ActivateFunction function, int x, int y, int w, int row)
    {
        return Append(editor_->CreateButton(window_.renderer_, x, y, w, Row, function, false, false, text), row);
    }

    void TextBox(const std::string& name, ActivateFunction function, const std::string& value, int y, int row)
    {
        auto box = std::make_unique<EditorTextInput>(window_.renderer_, editor_, 1);
        box->SetPosition(width_ / 4, y);
        box->SetSize(3 * (width_ / 4), Row);
        box->SetName(name);
        box->activateFunction_ = function;
        box->SetValue(value);
        Append(std::move(box), row);
    }

    EditorChooserButton* Chooser(ActivateFunction function, int y, int row)
    {
        auto chooser = std::make_unique<EditorChooserButton>(window_.renderer_, editor_, false, true);
        chooser->SetPosition(width_ / 4, y);
        chooser->SetSize(3 * (width_ / 4), Row);
        chooser->activateFunction_ = function;
        return Append(std::move(chooser), row);
    }

    // A button on row `row` (then counted up) that opens the address the installation gives the label.
    void LinkButton(int& row, const std::string& label)
    {
        EditorButton* button = Button(label, OpenLinkCall, 0, Row * row, 3 * (width_ / 5), row);
        button->SetName(Platform::LinkAddress(label));
        ++row;
    }

private:
    template <class Widget>
    Widget* Append(std::unique_ptr<Widget> widget, int row)
    {
        widget->row_ = row;
        Widget* shown = window_.Adopt(std::move(widget));
        window_.exportList_.push_back(shown);
        return shown;
    }

    EditorPropertiesWindow& window_;
    EditorEngine* editor_;
    int width_;
};

int BuildExportPage(TabBuilder& tab, EditorPropertiesWindow& window)
{
    const int w = tab.Width();
    tab.Label("Project Name", 0, 175, w / 4, 7);
    tab.TextBox("Project Name", ProjectNameCall, window.GetProjectName(), 175, 7);
    tab.Label("Game Title", 0, 200, w / 4, 8);
    tab.TextBox("Game Title", GameTitleCall, window.editor_->GetEngine()->GetGameTitle(), 200, 8);
    tab.Label("Start Level", 0, 225, w / 4, 9);
    EditorChooserButton* startLevel = tab.Chooser(StartLevelCall, 225, 9);
    for (const std::string& space : window.spaceNames_)
        startLevel->AddOption(space, EditorColours::White);
    // Shown, not applied: applying would mark the project changed by merely looking, and a start level that
    // is no space of the project would become the first option.
    if (!window.startLevel_.empty())
        startLevel->SelectOption(false, window.startLevel_);
    tab.Button("Save", SaveCall, 0, 250, w / 2, 10);
    tab.Button("Load", LoadCall, w / 2, 250, w / 2, 10);
    tab.Button("Cheats", ShowCheatsPageCall, 0, 275, w / 2, 11);
    return 12;
}

void LinkButtons(TabBuilder& tab, int& row, std::initializer_list<const char*> labels)
{
    for (const char* label : labels)
        tab.LinkButton(row, label);
}

int BuildLinksPage(TabBuilder& tab, int group)
{
    const int w = tab.Width();
    tab.Label("Links", w / 4, 200, w / 2, 8);
    tab.Button("Help", HelpLinksCall, 0, 225, w / 4, 9);
    tab.Button("Team", TeamLinksCall, w / 4, 225, w / 4, 9);
    tab.Button("Reference", ReferenceLinksCall, w / 2, 225, w / 4, 9);
    tab.Button("Inspiration", InspirationLinksCall, 3 * (w / 4), 225, w / 4, 9);
    int row = 11;
    switch (group) {
    case HelpLinks:
        tab.Label("Editor Help", w / 4, 300, w / 2, 12);
        row = 13;
        break;
    case TeamLinks:
        tab.Label("Team Links", w / 4, 275, w / 2, 11);
        row = 12;
        LinkButtons(tab, row,
                    {"Slack", "Trello Engine", "Trello Art", "Trello Design", "Trello Sound", "Google Drive",
                     "Git Hub Repo", "Tasks"});
        break;
    case ReferenceLinks:
        tab.Label("Reference Pages", w / 4, 275, w / 2, 11);
        tab.Label("Art", w / 4, 325, w / 2, 13);
        row = 14;
        LinkButtons(tab, row, {"Idrazel Art"});
        ++row;
        break;
    case InspirationLinks:
        tab.Label("Inspiration", w / 4, 275, w / 2, 11);
        tab.Label("Sounds", w / 4, 325, w / 2, 13);
        row = 14;
        LinkButtons(tab, row, {"Rain", "Ocean", "Birds", "Fire"});
        tab.Label("Music", w / 4, Row * (row + 1), w / 2, row + 1);
        row += 2;
        LinkButtons(tab, row,
                    {"De Islahnds Man", "Japan", "Emotional", "Classy", "Fancy", "Pump It Up", "Colossal Boss"});
        break;
    default: break;
    }
    return row;
}

void ShowPage(EditorEngine* editor, int page)
{
    editor->propertiesWindow_->exportPage_ = page;
    editor->propertiesWindow_->Refresh();
}

void ShowLinks(EditorEngine* editor, int group)
{
    editor->propertiesWindow_->linksPage_ = group;
    editor->propertiesWindow_->Refresh();
}

} // namespace

void EditorPropertiesWindow::BuildExportTab()
{
    currentTab_ = ExportTab;
    exportList_.clear();
    editor_->AddSideBarButtons(exportList_, 25, 2);
    TabBuilder tab(*this);
    const int w = tab.Width();
    tab.Label("Export/Links", 0, 100, w / 2, 4);
    tab.Button("Export", ExportPageCall, 0, 150, w / 2, 6);
    tab.Button("Links", LinksPageCall, w / 2, 150, w / 2, 6);
    int row = 7;
    switch (exportPage_) {
    case ExportPage: row = BuildExportPage(tab, *this); break;
    case LinksPage: row = BuildLinksPage(tab, linksPage_); break;
    case CheatsPage: BuildCheatsPage(*this, row); break;
    default: break;
    }
    SetTabTargetsInList(exportList_);
    rowCount_ = row;
}

void ShowExportPageCall(EditorEngine* editor)
{
    EditorInput::Run(*editor, {EditorKeyAction::ShowExportPage});
}

void ShowLinksPageCall(EditorEngine* editor)
{
    EditorInput::Run(*editor, {EditorKeyAction::ShowLinksPage});
}

void ExportPageCall(EditorEngine* editor)
{
    ShowPage(editor, ExportPage);
}

void LinksPageCall(EditorEngine* editor)
{
    ShowPage(editor, LinksPage);
}

void HelpLinksCall(EditorEngine* editor)
{
    ShowLinks(editor, HelpLinks);
}

void TeamLinksCall(EditorEngine* editor)
{
    ShowLinks(editor, TeamLinks);
}

void ReferenceLinksCall(EditorEngine* editor)
{
    ShowLinks(editor, ReferenceLinks);
}

void InspirationLinksCall(EditorEngine* editor)
{
    ShowLinks(editor, InspirationLinks);
}

} // namespace KestrinEngine
