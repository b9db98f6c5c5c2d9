// The properties window's frame in the running editor: the tab bar, a tab number out of range, scrolling
// (by ScrollUI and by the mouse wheel), the hand-over of object editors and their widgets' lifetime, the
// null widgets it reports, and the side bar's component icon.
#include "EditorUI/Properties/EditorPropertiesWindow.h"
#include "EditorUI/Properties/PropertiesTabCalls.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorDropDownBox.h"
#include "EditorUI/Widgets/EditorException.h"
#include "EditorUI/Widgets/EditorText.h"
#include "support/ObjectEditorSession.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace KestrinEngine;
using KestrinTest::ObjectEditorSession;

namespace {

// Exercises the properties window mostly through its fields: a test sets currentTab_, scrollRows_
// or rowCount_, calls the window, and reads lists and positions back. An object editor's list
// passes through two stages: SetPropertiesList or OpenObjectEditor leaves it pending, and the next
// Frame() shows it. The window owns adopted widgets, so the tests hold plain pointers, and a
// WidgetRef where a deletion is expected. Scrolling hides the rows from firstScrolledRow_ to
// firstScrolledRow_ + scrollRows_ and lifts the rows below by 25 pixels per scrolled row.
class EditorPropertiesWindowTest : public ObjectEditorSession {
protected:
    // Labels on rows 0 to count - 1, each at y 25·row, handed over as the object editor.
    std::vector<EditorText*> ShowRows(int count)
    {
        WidgetList rows;
        std::vector<EditorText*> labels;
        for (int row = 0; row < count; ++row) {
            // Adopt hands the label to the window, so the returned pointers are good only while
            // the window keeps the widget.
            EditorText* label = Properties().Adopt(editor_->Context().widgets.CreateText(
                Renderer(), "row " + std::to_string(row), 0, 25 * row, 100, 25, 0xFFFFFF));
            label->row_ = row;
            rows.push_back(label);
            labels.push_back(label);
        }
        // The list is only pending until the frame below runs. rowCount_ is not set here, so tests
        // that depend on the scroll limit set it themselves afterwards.
        Properties().SetPropertiesList(rows);
        Frame();
        return labels;
    }
    // Moves the pointer to a corner of the properties window that the game view does not cover.
    void MoveOverPropertiesOnly()
    {
        int w = 0;
        int h = 0;
        SDL_GetWindowSize(Window(), &w, &h);
        // The points lie 5 pixels inside the window's edges. The upper two are at y 30, below the
        // tab bar, which is 25 high.
        const SDL_Point corners[] = {{w - 5, h - 5}, {5, h - 5}, {w - 5, 30}, {5, 30}};
        for (const SDL_Point& corner : corners) {
            MoveTo(corner.x, corner.y);
            if (!editor_->Context().driver.IsMouseInGameWindow())
                return;
        }
        // FAIL leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop the
        // test as well.
        FAIL() << "the game view covers the whole properties window";
    }
    void Wheel(int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        // SDL events name their window by id, which ties this one to the editor's window.
        event.wheel.windowID = SDL_GetWindowID(Window());
        // With the normal direction a negative y turns the wheel towards the user, which scrolls
        // down: Wheel(-2) takes scrollRows_ from 0 to 2.
        event.wheel.y = y;
        event.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on an error.
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        Frame();
    }
    // Returns a copy of the caught error so that its parts can be compared outside the handler. If
    // nothing is thrown the test is marked as failed and an empty error is returned; exceptions of
    // other types pass through.
    template <class Call>
    static EditorException Thrown(Call&& call)
    {
        try {
            call();
        } catch (const EditorException& error) {
            return error;
        }
        ADD_FAILURE() << "no EditorException";
        return EditorException("", "", "");
    }
};

TEST_F(EditorPropertiesWindowTest, FiveTabButtonsShareTheWidthLeavingTheRestEmpty)
{
    // 1003 does not divide by five: the integer division gives 200 per button, the last one ends
    // at x 1000, and 3 pixels stay empty.
    SDL_SetWindowSize(Window(), 1003, 600);
    Properties().Refresh();
    Frame();
    const WidgetList& tabs = Properties().tabList_;
    ASSERT_EQ(tabs.size(), 5u);
    const char* texts[] = {"Properties", "Archetypes", "Space", "Assets", "Export/Links"};
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(static_cast<EditorButton*>(tabs[i])->Text(), texts[i]);
        EXPECT_EQ(tabs[i]->Position(), glm::vec2(200.0f * static_cast<float>(i), 0.0f));
        EXPECT_EQ(tabs[i]->Size(), glm::vec2(200.0f, 25.0f));
    }
}

TEST_F(EditorPropertiesWindowTest, ATabNumberOutOfRangeShowsOnlyTheTabBarAndThePopUp)
{
    ShowRows(3);
    Properties().currentTab_ = 7;
    // Both flags are cleared first, so what is set after Refresh was set by Refresh.
    Properties().rebuildTabs_ = false;
    Properties().rebuildProperties_ = false;
    Properties().Refresh();
    EXPECT_TRUE(Properties().rebuildTabs_);
    EXPECT_FALSE(Properties().rebuildProperties_ || Properties().rebuildArchetypes_ || Properties().rebuildSpace_ ||
                 Properties().rebuildImport_ || Properties().rebuildExport_);
    Frame();
    const std::vector<const WidgetList*> shown = Properties().ShownLists();
    // A valid tab's list would stand second, between the tab bar and the pop-up; here that place
    // is left out and CurrentList() is null.
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], &Properties().tabList_);
    EXPECT_EQ(Properties().CurrentList(), nullptr);
    Properties().scrollRows_ = 2;
    // The 1 is a marker. Without a current list ResetScroll has nothing to work on, so it must
    // leave the marker and the rows of ShowRows as they are, even with scrollRows_ at 2.
    Properties().firstScrolledRow_ = 1;
    Properties().ResetScroll();
    EXPECT_EQ(Properties().firstScrolledRow_, 1) << "ResetScroll does nothing";
    for (const EditorUI* row : Properties().propertiesList_)
        EXPECT_FALSE(row->hidden_);
}

TEST_F(EditorPropertiesWindowTest, ScrollingHidesTheScrolledRowsAndMovesTheRestUp)
{
    const std::vector<EditorText*> rows = ShowRows(6);
    Properties().rowCount_ = 6;
    Properties().scrollRows_ = 2;
    Properties().ResetScroll();
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        // The first scrolled row is hidden along with the two scrolled past, so the range is 0 to
        // 2 and not 0 to 1. The remaining rows rise by 2 * 25: row 3 from 75 to 25, row 5 from 125
        // to 75.
        EXPECT_EQ(rows[static_cast<std::size_t>(row)]->hidden_, row <= 2);
    }
    EXPECT_EQ(rows[3]->Position().y, 25.0f) << "row 3 stands where row 1 would";
    EXPECT_EQ(rows[5]->Position().y, 75.0f);
    // Rows before the first scrolled row stay.
    Properties().firstScrolledRow_ = 1;
    // With no scrolling the hidden range shrinks to row 1 itself. Row 0 lies before it and stays
    // visible, and row 2 is back at its own y of 50.
    Properties().scrollRows_ = 0;
    Properties().ScrollUI(Properties().propertiesList_);
    EXPECT_FALSE(rows[0]->hidden_);
    EXPECT_TRUE(rows[1]->hidden_);
    EXPECT_FALSE(rows[2]->hidden_);
    EXPECT_EQ(rows[2]->Position().y, 50.0f);
}

TEST_F(EditorPropertiesWindowTest, TheScrollStopsAtTheLastRowAndNeverBeforeTheFirst)
{
    // The limit acts only when scrollRows_ is greater than rowCount_, and then sets it to the last
    // row: 12 of 10 becomes 9, while 12 of 12 stays 12. With no rows the count minus one would be
    // -1, so 3 of 0 must end at 0.
    const struct {
        int scrollRows;
        int rowCount;
        int after;
    } cases[] = {{12, 10, 9}, {12, 12, 12}, {10, 10, 10}, {3, 0, 0}, {0, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scrollRows) + " rows of " + std::to_string(c.rowCount));
        Properties().scrollRows_ = c.scrollRows;
        Properties().rowCount_ = c.rowCount;
        // An empty list leaves only the limit to be tested, since there are no widgets to move.
        WidgetList empty;
        Properties().ScrollUI(empty);
        EXPECT_EQ(Properties().scrollRows_, c.after);
    }
}

TEST_F(EditorPropertiesWindowTest, TheWheelScrollsTheCurrentListUnlessThePopUpIsUnderTheMouse)
{
    const std::vector<EditorText*> rows = ShowRows(8);
    Properties().rowCount_ = 8;
    ASSERT_NO_FATAL_FAILURE(MoveOverPropertiesOnly());
    Wheel(-2);
    EXPECT_EQ(Properties().scrollRows_, 2);
    EXPECT_TRUE(rows[2]->hidden_);
    EXPECT_EQ(rows[3]->Position().y, 25.0f);
    // Five notches up from row 2 would give -3, which is held at 0. Row 0 is hidden even then,
    // because it is the first scrolled row.
    Wheel(5);
    EXPECT_EQ(Properties().scrollRows_, 0) << "never below 0";
    EXPECT_TRUE(rows[0]->hidden_);
    EXPECT_EQ(rows[3]->Position().y, 75.0f);
    // The open pop-up list under the mouse takes the wheel.
    auto chooser = std::make_unique<EditorChooserButton>(Renderer(), editor_->Context(), false, false);
    for (int i = 0; i < 20; ++i)
        chooser->AddOption("option " + std::to_string(i), 0xFFFFFF);
    // Twenty options give the list something to scroll. If the window took the wheel as well,
    // Wheel(-3) would move scrollRows_ from 0 to 3.
    Properties().dropDownBox_->OpenFor(*chooser);
    const glm::vec2 overList = Properties().dropDownBox_->Position() + glm::vec2(20.0f, 20.0f);
    MoveTo(static_cast<int>(overList.x), static_cast<int>(overList.y));
    Wheel(-3);
    EXPECT_EQ(Properties().scrollRows_, 0);
    // The chooser belongs to this test and is destroyed at its end, so the window's box is closed
    // while the chooser still exists.
    Properties().dropDownBox_->Close();
}

TEST_F(EditorPropertiesWindowTest, AnEmptiedListScrollsToNoRowBeforeTheFirst)
{
    ShowRows(4);
    Properties().rowCount_ = 4;
    Properties().scrollRows_ = 3;
    // The list is emptied while the window is still scrolled by 3. One notch down then meets a row
    // count of 0, and the result must be 0 and not -1.
    Properties().SetPropertiesList({});
    Properties().rowCount_ = 0;
    Frame();
    ASSERT_NO_FATAL_FAILURE(MoveOverPropertiesOnly());
    Wheel(-1);
    EXPECT_EQ(Properties().scrollRows_, 0);
}

TEST_F(EditorPropertiesWindowTest, AHandedOverObjectEditorIsShownAtTheNextFrameAndARefreshBuildsItAgain)
{
    GameObject* object = MakeObject({"Sprite"});
    editor_->Context().selection.Set(object);
    Properties().OpenObjectEditor(object);
    // A Refresh after the hand-over must keep the pending list and not build another; the frame
    // then shows exactly these widgets.
    Properties().Refresh();
    const WidgetList built = Properties().pendingPropertiesList_;
    ASSERT_FALSE(built.empty());
    Frame();
    EXPECT_EQ(Rows(), built);
    // Nothing handed over: the selection's editor is built again, not an empty tab.
    Properties().Refresh();
    Frame();
    EXPECT_EQ(Rows().size(), built.size());
    // As many widgets as before but not the same ones, which shows a rebuild. The pointers in
    // built are only compared here, never followed.
    EXPECT_NE(Rows(), built);
    EXPECT_NE(ButtonWithText("Sprite"), nullptr);
    // Without a selection the tab stays empty.
    editor_->Context().selection.Set(nullptr);
    Properties().Refresh();
    Frame();
    EXPECT_TRUE(Rows().empty());
}

TEST_F(EditorPropertiesWindowTest, ListsReplacedTwiceInOneFrameReleaseTheirWidgetsOnce)
{
    const std::vector<EditorText*> first = ShowRows(3);
    // Two labels are adopted from here on, and two widgets should go, the first row and "dropped",
    // so the count must end where it started.
    const std::size_t owned = Properties().OwnedWidgetCount();
    const WidgetRef<EditorUI> firstRow = first[0]->Ref<EditorUI>();
    auto label = [&](const char* text) {
        return Properties().Adopt(editor_->Context().widgets.CreateText(Renderer(), text, 0, 0, 100, 25, 0xFFFFFF));
    };
    EditorText* dropped = label("dropped");
    const WidgetRef<EditorUI> droppedRef = dropped->Ref<EditorUI>();
    // first[2] is missing from this list but returns in the next one within the same frame.
    // Deleting widgets at once, or judging by this list alone, would leave the final list with a
    // dead pointer.
    Properties().SetPropertiesList({dropped, first[1]});
    EditorText* kept = label("kept");
    Properties().SetPropertiesList({kept, first[1], first[2]});
    Frame();
    ASSERT_EQ(Rows(), (WidgetList{kept, first[1], first[2]}));
    EXPECT_FALSE(firstRow);
    EXPECT_FALSE(droppedRef);
    EXPECT_EQ(Properties().OwnedWidgetCount(), owned);
    // Updating the rows uses every widget that stayed, so one deleted by mistake would be touched
    // here.
    for (EditorUI* row : Rows())
        row->Update(Window(), 0.0);
}

TEST_F(EditorPropertiesWindowTest, NullWidgetsAreReportedWithTheListTheyWereFoundIn)
{
    const std::vector<EditorText*> rows = ShowRows(2);
    // Pushed straight into the shown list, so the null is met by Update itself and no hand-over
    // comes before it.
    Properties().propertiesList_.push_back(nullptr);
    EditorException error = Thrown([&] { Properties().Update(0.0); });
    EXPECT_EQ(error.Kind(), "Null Access");
    EXPECT_EQ(error.Function(), "EditorPropertiesWindow propertiesList_");
    EXPECT_EQ(error.Detail(), "UI was nullptr");
    // ScrollUI gets its list as an argument, so the error names the function and not the list.
    error = Thrown([&] { Properties().ScrollUI(Properties().propertiesList_); });
    EXPECT_EQ(error.Function(), "EditorPropertiesWindow ScrollUI");
    EXPECT_EQ(error.Detail(), "UI was nullptr");
    // Taken out again so that the next error can only come from the tab bar.
    Properties().propertiesList_.pop_back();
    Properties().tabList_.push_back(nullptr);
    error = Thrown([&] { Properties().Update(0.0); });
    EXPECT_EQ(error.Function(), "EditorPropertiesWindow tabList_");
    Properties().tabList_.pop_back();
}

TEST_F(EditorPropertiesWindowTest, TheComponentIconOpensTheSelectionsObjectEditor)
{
    // Nothing selected: a purple hint.
    editor_->Context().selection.Set(nullptr);
    OpenComponentPanelCall(editor_->Context());
    const std::vector<std::string> hints = MessageLines(EditorColours::Purple);
    ASSERT_FALSE(hints.empty());
    EXPECT_EQ(hints.back(), "Must have object selected to open component window");
    // Another tab shown: the object editor of the selection.
    GameObject* object = MakeObject({"RigidBody"});
    editor_->Context().selection.Set(object);
    // Only the number is changed, which is enough for the call to see another tab as the current
    // one.
    Properties().currentTab_ = EditorPropertiesWindow::SpaceTab;
    OpenComponentPanelCall(editor_->Context());
    // The tab changes during the call; the widgets follow with the next frame.
    EXPECT_EQ(Properties().currentTab_, EditorPropertiesWindow::PropertiesTab);
    Frame();
    ASSERT_NE(ButtonWithText("RigidBody"), nullptr);
    // The object editor shown already: nothing changes.
    const WidgetList shown = Rows();
    OpenComponentPanelCall(editor_->Context());
    // An empty pending list shows that no new editor was handed over, and the same pointers after
    // the frame show that none was built.
    EXPECT_TRUE(Properties().pendingPropertiesList_.empty());
    Frame();
    EXPECT_EQ(Rows(), shown);
}

TEST_F(EditorPropertiesWindowTest, TheTabButtonsShowTheirTabs)
{
    // The Properties tab comes last, so the loop ends on it with nothing selected, which the check
    // for empty rows below relies on.
    const struct {
        ActivateFunction call;
        int tab;
    } cases[] = {{OpenArchetypesTabCall, EditorPropertiesWindow::ArchetypesTab},
                 {OpenSpaceTabCall, EditorPropertiesWindow::SpaceTab},
                 {OpenAssetsTabCall, EditorPropertiesWindow::AssetsTab},
                 {OpenExportTabCall, EditorPropertiesWindow::ExportTab},
                 {OpenPropertiesTabCall, EditorPropertiesWindow::PropertiesTab}};
    for (const auto& c : cases) {
        c.call(editor_->Context());
        Frame();
        EXPECT_EQ(Properties().currentTab_, c.tab);
        // The tab bar stands at index 0 and the current tab's list follows it.
        EXPECT_EQ(Properties().ShownLists()[1], Properties().CurrentList());
    }
    // "Properties" shows the selection's object editor, and nothing without a selection.
    EXPECT_TRUE(Rows().empty());
    GameObject* object = MakeObject({"RigidBody"});
    editor_->Context().selection.Set(object);
    // Leaves the Properties tab first, so the call below is a real switch back, made after the
    // object was selected.
    OpenSpaceTabCall(editor_->Context());
    Frame();
    OpenPropertiesTabCall(editor_->Context());
    Frame();
    EXPECT_NE(ButtonWithText("RigidBody"), nullptr);
}

} // namespace
