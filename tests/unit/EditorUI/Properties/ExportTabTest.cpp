// The Export/Links tab in the running editor: the export page with the project's settings and the
// game-start pickers, and the links page's groups, whose buttons open the installation's addresses (never in
// a test: a headless run opens nothing).
#include "EditorUI/Properties/ExportTab.h"

#include "EditorUI/EditorBackWindowCalls.h"
#include "EditorUI/EditorEngine.h"
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/GameStartPickers.h"
#include "EditorUI/Widgets/EditorChooserButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "Engine.h"
#include "Serialization/SerializationManager.h"
#include "Serialization/SerializerNames.h"
#include "support/EditorSession.h"
#include "support/WidgetLookup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace KestrinEngine {
namespace {

using KestrinTest::FindNamed;
using KestrinTest::FindShowing;
using KestrinTest::NewestLine;
using KestrinTest::ShownText;
using KestrinTest::ShownTexts;

constexpr std::size_t SideBar = 12;

class ExportTabTest : public KestrinTest::EditorSession {
protected:
    void SetUp() override
    {
        EditorSession::SetUp();
        const auto links = folder_ / "links.conf";
        std::ofstream(links) << "Slack = https://team.example.org/chat\nRain = file:///etc/passwd\n";
        environment_.Set("KESTRIN_LINKS_CONFIG", links.string());
        ASSERT_NO_FATAL_FAILURE(Start());
        RunFrame();
    }

    EditorPropertiesWindow& Properties() const { return *editor_->Context().propertiesWindow; }
    const WidgetList& List() const { return Properties().exportList_; }

    void Show(ActivateFunction page)
    {
        page(editor_->Context());
        RunFrame();
    }
};

TEST_F(ExportTabTest, TheExportPageShowsTheProjectsSettings)
{
    Properties().projectName_ = "Meadow";
    engine_->SerializedGameTitle() = "Idrazel Returns";
    Properties().spaceNames_ = {"Cave", "Meadow"};
    Properties().startLevel_ = "Meadow";
    Show(ShowExportPageCall);
    EXPECT_EQ(Properties().currentTab_, EditorPropertiesWindow::ExportTab);
    EXPECT_EQ(ShownTexts(List(), SideBar),
              (std::vector<std::string>{"Export/Links", "Export", "Links", "Project Name", "Meadow", "Game Title",
                                        "Idrazel Returns", "Start Level", "Meadow", "Save", "Load", "Cheats"}));
    const int w = Properties().Width();
    const EditorUI* title = FindNamed(List(), EditorUI::TextInputKind, "Game Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->Position(), glm::vec2(w / 4, 200));
    EXPECT_EQ(title->Size(), glm::vec2(3 * (w / 4), 25));
    EXPECT_EQ(title->row_, 8);
    const EditorUI* load = FindShowing(List(), "Load");
    EXPECT_EQ(load->Position(), glm::vec2(w / 2, 250));
    EXPECT_EQ(load->row_, 10);
}

// A start level that is no space of the project is shown as it is, not replaced by the chooser's first
// option.
TEST_F(ExportTabTest, BuildingThePageNeverChangesTheStartLevel)
{
    Properties().spaceNames_ = {"Cave"};
    Properties().startLevel_ = "Gone";
    Show(ShowExportPageCall);
    EXPECT_EQ(Properties().startLevel_, "Gone");
}

TEST_F(ExportTabTest, TheGameStartPickersSetTheTitleAndAStartLevelOfTheProject)
{
    Properties().spaceNames_ = {"Cave", "Meadow"};
    Properties().startLevel_ = "Cave";
    editor_->Context().activation.SetText("Idrazel II");
    GameTitleCall(editor_->Context());
    EXPECT_EQ(engine_->GetGameTitle(), "Idrazel II");
    EXPECT_TRUE(engine_->Serializers()->IsDirty(SerializerNames::Project));

    editor_->Context().activation.SetText("Nowhere");
    StartLevelCall(editor_->Context());
    EXPECT_EQ(Properties().startLevel_, "Cave");

    // Chosen in the page's chooser, as the drop-down list applies a pick.
    Show(ShowExportPageCall);
    auto* chooser = static_cast<EditorChooserButton*>(FindShowing(List(), "Cave", 0));
    ASSERT_NE(chooser, nullptr);
    ASSERT_EQ(chooser->Type(), EditorUI::ChooserButtonKind);
    chooser->SelectOption(true, "Meadow");
    EXPECT_EQ(Properties().startLevel_, "Meadow");
}

// The links page's groups: their labels, buttons and rows; each link button carries the installation's
// address of its label, or nothing.
TEST_F(ExportTabTest, TheLinksPageGroupsAndTheirAddresses)
{
    const struct {
        ActivateFunction group;
        int rowCount;
        std::vector<std::string> links;
    } groups[] = {
        {HelpLinksCall, 13, {}},
        {TeamLinksCall,
         20,
         {"Slack", "Trello Engine", "Trello Art", "Trello Design", "Trello Sound", "Google Drive", "Git Hub Repo",
          "Tasks"}},
        {ReferenceLinksCall, 16, {"Idrazel Art"}},
        {InspirationLinksCall,
         27,
         {"Rain", "Ocean", "Birds", "Fire", "De Islahnds Man", "Japan", "Emotional", "Classy", "Fancy", "Pump It Up",
          "Colossal Boss"}},
    };
    // The side bar's link icon opens the links page on its team links.
    Show(ShowLinksPageCall);
    EXPECT_NE(FindShowing(List(), "Team Links"), nullptr);
    const int w = Properties().Width();
    for (const auto& group : groups) {
        Show(group.group);
        SCOPED_TRACE(group.rowCount);
        EXPECT_EQ(Properties().rowCount_, group.rowCount);
        std::vector<std::string> links;
        for (const EditorUI* widget : List()) {
            if (widget->Type() != EditorUI::ButtonKind || widget->Size().x != 3 * (w / 5))
                continue;
            links.push_back(ShownText(*widget));
            EXPECT_EQ(widget->Position().y, 25.0f * widget->row_);
        }
        EXPECT_EQ(links, group.links);
    }
    // Switching to the export page and back keeps the group.
    Show(ExportPageCall);
    Show(LinksPageCall);
    EXPECT_NE(FindShowing(List(), "Colossal Boss"), nullptr);

    Show(TeamLinksCall);
    EXPECT_EQ(FindShowing(List(), "Slack")->GetName(), "https://team.example.org/chat");
    EXPECT_EQ(FindShowing(List(), "Tasks")->GetName(), "");
}

// Pressing a link: a web address is handed to the desktop's opener (in a headless run only announced), an
// address of another kind or none is a red line.
TEST_F(ExportTabTest, LinkButtonsOpenOnlyWebAddresses)
{
    Show(ShowLinksPageCall);
    Show(InspirationLinksCall);
    FindShowing(List(), "Rain")->Activate();
    EXPECT_EQ(NewestLine(editor_->Context())->Text(),
              "Error: Only http:// and https:// links are opened, not file:///etc/passwd");
    FindShowing(List(), "Ocean")->Activate();
    EXPECT_EQ(NewestLine(editor_->Context())->Text(), "Error: No address is set for this link (see links.conf).");
    Show(TeamLinksCall);
    testing::internal::CaptureStdout();
    FindShowing(List(), "Slack")->Activate();
    EXPECT_NE(
        testing::internal::GetCapturedStdout().find("Not opening https://team.example.org/chat in a headless run\n"),
        std::string::npos);
}

} // namespace
} // namespace KestrinEngine
