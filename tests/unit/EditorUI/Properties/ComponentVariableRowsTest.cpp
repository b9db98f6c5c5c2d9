// Opening and closing component sections of the object editor in the real "Properties" window: where the
// rows go, what moves, what comes back, and that the widgets left out are released without being used.
#include "Core/GameObject.h"
#include "EditorUI/Editing/EditorRenderWindowController.h"
#include "EditorUI/Widgets/EditorButton.h"
#include "Game/ComponentIncludes.h"
#include "support/ObjectEditorSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace KestrinEngine;

namespace {

// Drives ToggleComponentVariables in a running editor session and checks the widget list it leaves
// behind. SetUp opens an object with a Transform and a Sprite; with both sections closed Transform
// sits on row 7, Sprite on 8, "Add Lua Script" on 9 and "Add Component" on 10, and the row numbers
// in the tests are counted from there. Straight after a toggle the changed list is read through
// Next(), and through Shown() once Frame() has run. A row is 25 pixels high, so an unscrolled
// widget stands at y 25 times its row_.
class ComponentVariableRowsTest : public KestrinTest::ObjectEditorSession {
protected:
    void SetUp() override
    {
        ObjectEditorSession::SetUp();
        object_ = MakeObject({"Sprite"});
        Open(object_);
    }
    // The widget of the shown list that shows `text` (a label or a button), or the one named `text`.
    const EditorUI* Shows(const std::string& text) const
    {
        // The first match in list order wins, and within one widget the name is tried before the
        // text. Only plain buttons and labels are matched by their text; widgets of other kinds
        // are found by name alone.
        for (const EditorUI* widget : Next()) {
            if (widget->GetName() == text)
                return widget;
            if (widget->Type() == EditorUI::ButtonKind && static_cast<const EditorButton*>(widget)->Text() == text)
                return widget;
            if (widget->Type() == EditorUI::TextKind && static_cast<const EditorText*>(widget)->Text() == text)
                return widget;
        }
        // ADD_FAILURE marks the test as failed but does not end it, so the function still has to
        // return something.
        ADD_FAILURE() << "nothing shows " << text;
        return nullptr;
    }
    int RowOf(const std::string& text) const
    {
        const EditorUI* widget = Shows(text);
        // -1 is no row of the window, so a missing widget fails the caller's row comparison as
        // well.
        return widget ? widget->row_ : -1;
    }
    // The rows of the shown list's widgets of one group, in list order.
    std::vector<int> RowsOfGroup(const std::string& group) const
    {
        std::vector<int> rows;
        for (const EditorUI* widget : Next())
            if (widget->group_ == group)
                rows.push_back(widget->row_);
        return rows;
    }

    // The toggles receive only the context, so this pointer serves to change and read the
    // components behind the rows.
    GameObject* object_ = nullptr;
};

} // namespace

TEST_F(ComponentVariableRowsTest, OpeningTransformOnRowSevenPutsItsRowsOnEightToTenAndMovesTheRestDown)
{
    EXPECT_EQ(RowOf("Transform"), 7);
    EXPECT_EQ(RowOf("Sprite"), 8);
    EXPECT_EQ(RowOf("Add Lua Script"), 9);
    EXPECT_EQ(RowOf("Add Component"), 10);
    // Opening and closing Sprite leaves it closed, and makes closedCount a row count left by a
    // toggle, like the one it is compared with below.
    ToggleComponentVariables<Sprite>(editor_->Context());
    ToggleComponentVariables<Sprite>(editor_->Context());
    Frame();
    const int closedCount = Properties().rowCount_;

    ToggleComponentVariables<Transform>(editor_->Context());
    EXPECT_TRUE(Header<Transform>()->expanded_);
    struct Row {
        const char* member;
        int row;
        int slots;
    };
    // A member takes one row, counted on from the header: 7 + 1 for rotation_, 7 + 2 for scale_
    // and 7 + 3 for translation_. The slots are the values in the box: one angle, two scale
    // factors, three coordinates.
    for (const Row& expected : {Row{"rotation_", 8, 1}, Row{"scale_", 9, 2}, Row{"translation_", 10, 3}}) {
        const EditorText* label = Label("Transform", expected.member);
        const EditorTextInput* box = Box("Transform", expected.member);
        ASSERT_NE(label, nullptr) << expected.member;
        ASSERT_NE(box, nullptr) << expected.member;
        EXPECT_EQ(label->row_, expected.row);
        EXPECT_EQ(box->row_, expected.row);
        EXPECT_EQ(box->Position().y, 25.0f * static_cast<float>(expected.row));
        EXPECT_EQ(box->SlotCount(), expected.slots);
        // UpdatePropertiesTransform refreshes the marked rows in place, so newly opened Transform
        // rows need this marker to follow changes made outside the boxes.
        EXPECT_EQ(box->rowMarker_, EditorUI::TransformRowMarker);
    }
    EXPECT_EQ(RowOf("Transform"), 7);
    // A closed section still has two widgets in its group, the header and its button. Both move
    // from row 8 to 11, past the three opened rows.
    EXPECT_EQ(RowsOfGroup("Sprite"), (std::vector<int>{11, 11}));
    EXPECT_EQ(RowOf("Add Lua Script"), 12);
    EXPECT_EQ(RowOf("AddComponentChooserButton"), 13);
    EXPECT_EQ(Shows("Add Component")->Position().y, 25.0f * 13);
    EXPECT_EQ(Properties().rowCount_, closedCount + 3);
    Frame();
    EXPECT_NE(std::find(Shown().begin(), Shown().end(), Box("Transform", "translation_")), Shown().end())
        << "shown after the frame";
}

TEST_F(ComponentVariableRowsTest, ClosingASectionPutsEveryWidgetBackAndReleasesItsRows)
{
    const std::vector<Placement> before = Placements(Shown());
    Frame();
    // The owned widgets are counted apart from the placements, because a widget taken off the list
    // but still owned would leave the placements equal.
    const std::size_t ownedBefore = Properties().OwnedWidgetCount();

    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    // Three Transform rows with a label and a box each make six more widgets.
    EXPECT_EQ(Shown().size(), before.size() + 6);
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    EXPECT_FALSE(Header<Transform>()->expanded_);
    EXPECT_EQ(Placements(Shown()), before);
    EXPECT_EQ(Properties().OwnedWidgetCount(), ownedBefore) << "the closed rows are deleted, not leaked";
}

TEST_F(ComponentVariableRowsTest, ClosingTheUpperOfTwoOpenSectionsMovesTheLowerRowsUp)
{
    // Transform's three rows push Sprite's header to row 11, so Sprite's own six rows take 12 to
    // 17, from framesY to color.
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    ToggleComponentVariables<Sprite>(editor_->Context());
    Frame();
    const std::vector<int> spriteOpen = RowsOfGroup("Sprite");
    // The header and its button, a label and a value per row, and the texture row's file name.
    ASSERT_EQ(spriteOpen.size(), 2u + 12u + 1u);
    EXPECT_EQ(spriteOpen.front(), 11);
    EXPECT_EQ(RowOf("framesY"), 12);
    EXPECT_EQ(RowOf("color"), 17);
    // The pointers are kept to show that closing Transform moves Sprite's widgets instead of
    // building new ones. The comparison further down checks their order too.
    std::vector<const EditorUI*> spriteWidgets;
    for (const EditorUI* widget : Shown())
        if (widget->group_ == "Sprite")
            spriteWidgets.push_back(widget);

    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    EXPECT_TRUE(RowsOfGroup("Transform").size() == 2u) << "only the header and its button stay";
    // Sprite's widgets move up by the three rows that Transform gives back: the header from 11 to
    // 8, framesY from 12 to 9 and color from 17 to 14.
    std::vector<int> expected = spriteOpen;
    for (int& row : expected)
        row -= 3;
    EXPECT_EQ(RowsOfGroup("Sprite"), expected);
    std::vector<const EditorUI*> spriteAfter;
    for (const EditorUI* widget : Shown())
        if (widget->group_ == "Sprite") {
            spriteAfter.push_back(widget);
            // row_ and the drawn position are stored separately, so a move has to change both.
            EXPECT_EQ(widget->Position().y, 25.0f * static_cast<float>(widget->row_));
        }
    EXPECT_EQ(spriteAfter, spriteWidgets) << "the lower section keeps its open rows";
    EXPECT_TRUE(Header<Sprite>()->expanded_);
    EXPECT_EQ(RowOf("AddComponentChooserButton"), 8 + 6 + 2) << "Sprite's header, its six rows, \"Add Lua Script\"";
}

TEST_F(ComponentVariableRowsTest, OpeningAgainShowsTheCurrentValuesOnTheSameRows)
{
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    // The value changes while no box shows it, so the 6 in the third slot can only come from
    // reading the component again when the section is reopened.
    object_->GetComponent<Transform>()->SetTranslation(glm::vec3(4.0f, 5.0f, 6.0f));
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    const EditorTextInput* translation = Box("Transform", "translation_");
    ASSERT_NE(translation, nullptr);
    EXPECT_EQ(translation->row_, 10);
    EXPECT_EQ(translation->Slot(2).text, "6");
}

TEST_F(ComponentVariableRowsTest, TogglesOfOneFrameBuildOnEachOtherAndUseNoDeletedWidget)
{
    const std::vector<Placement> before = Placements(Shown());
    ToggleComponentVariables<Transform>(editor_->Context());
    // No frame runs between the two toggles, so this one must build on the list the first one
    // prepared. Sprite's header then lands on 11 and framesY on 12; with Transform's rows ignored,
    // framesY would land on 9.
    ToggleComponentVariables<Sprite>(editor_->Context());
    Frame();
    EXPECT_TRUE(Header<Transform>()->expanded_);
    EXPECT_TRUE(Header<Sprite>()->expanded_);
    EXPECT_EQ(RowOf("rotation_"), 8);
    EXPECT_EQ(RowOf("framesY"), 12);
    // Sprite is toggled once and ends closed, while Transform goes closed, open, closed. The rows
    // opened in between are dropped again within the same frame, so the list must match the one
    // from the start.
    ToggleComponentVariables<Sprite>(editor_->Context());
    ToggleComponentVariables<Transform>(editor_->Context());
    ToggleComponentVariables<Transform>(editor_->Context());
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    EXPECT_EQ(Placements(Shown()), before);
}

TEST_F(ComponentVariableRowsTest, PressingAHeaderWhileTheListIsWalkedTogglesItsSection)
{
    const EditorUI* header = Header<Transform>();
    // The click lands 12 pixels down a row of 25, near its middle, and reaches the toggle through
    // mouse input instead of a direct call.
    ClickAt(static_cast<int>(header->Position().x) + 20, static_cast<int>(header->Position().y) + 12);
    Frame();
    EXPECT_NE(Box("Transform", "rotation_"), nullptr);
    // Looked up again after the frame instead of reusing the pointer from before the toggle.
    header = Header<Transform>();
    ClickAt(static_cast<int>(header->Position().x) + 20, static_cast<int>(header->Position().y) + 12);
    Frame();
    EXPECT_EQ(Box("Transform", "rotation_"), nullptr);
}

TEST_F(ComponentVariableRowsTest, WithoutASelectionOrWithoutMembersNothingMoves)
{
    const std::vector<Placement> before = Placements(Shown());
    editor_->Context().selection.Set(nullptr);
    ToggleComponentVariables<Transform>(editor_->Context());
    // Without a selection there is no object whose members could be listed, so the toggle must
    // leave both the rebuild flag and the header's expanded_ alone.
    EXPECT_FALSE(Properties().rebuildProperties_);
    EXPECT_FALSE(Header<Transform>()->expanded_);
    EXPECT_EQ(Placements(Shown()), before);

    object_->AddComponent<SoundEmitter>();
    // The component was added directly to the object, so the editor is opened again to give it a
    // section. That section changes the list, hence the new placements to compare with.
    Open(object_);
    const std::vector<Placement> withEmitter = Placements(Shown());
    ToggleComponentVariables<SoundEmitter>(editor_->Context());
    Frame();
    // The header flips to open although there are no rows to add, so expanded_ alone does not tell
    // that a section has rows.
    EXPECT_TRUE(Header<SoundEmitter>()->expanded_);
    EXPECT_EQ(Placements(Shown()), withEmitter);
}

TEST_F(ComponentVariableRowsTest, NewRowsFollowTheWindowsScroll)
{
    // The window is scrolled before the toggle, so the new rows are made while the offset is
    // already in force. Row 10 is then drawn at 25 * 8 = 200 and Sprite's row 11 at 225.
    Properties().scrollRows_ = 2;
    Properties().ResetScroll();
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    const EditorTextInput* translation = Box("Transform", "translation_");
    ASSERT_NE(translation, nullptr);
    EXPECT_FALSE(translation->hidden_);
    EXPECT_EQ(translation->Position().y, 25.0f * (10 - 2)) << "drawn two rows higher, like the rows around it";
    EXPECT_EQ(Shows("Sprite")->Position().y, 25.0f * (11 - 2));
}

TEST_F(ComponentVariableRowsTest, TransformRowsFollowTheGameViewToolsWithoutARebuild)
{
    // Projectile is the control: start_ also fills three slots, so a refresh that picked rows by
    // their shape instead of their marker would overwrite its 7.
    object_->AddComponent<Projectile>()->start_ = glm::vec3(7.0f, 8.0f, 9.0f);
    Open(object_);
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    ToggleComponentVariables<Projectile>(editor_->Context());
    Frame();
    Transform* transform = object_->GetComponent<Transform>();
    transform->SetTranslation(glm::vec3(10.4f, -20.6f, 3.0f));
    transform->SetScale(glm::vec2(33.0f, 47.0f));
    transform->rotation_ = 1.5707964f;
    // A copy of the widget pointers, so the comparison after the refresh fails if a widget was
    // replaced, even by one with the same text.
    const WidgetList shownBefore = Shown();
    editor_->Context().renderController->UpdatePropertiesTransform();

    EXPECT_EQ(Shown(), shownBefore) << "refreshed in place";
    const EditorTextInput* translation = Box("Transform", "translation_");
    ASSERT_NE(translation, nullptr);
    EXPECT_EQ(translation->Slot(0).text, "10.4");
    EXPECT_EQ(translation->Slot(1).text, "-20.6");
    EXPECT_EQ(translation->Slot(2).text, "3") << "z follows too";
    EXPECT_EQ(Box("Transform", "scale_")->Slot(0).text, "33");
    EXPECT_EQ(Box("Transform", "scale_")->Slot(1).text, "47");
    // The component stores radians and the box shows degrees. Half of pi comes out as 90.0001
    // here, not as a plain 90, and the test pins that exact text.
    EXPECT_EQ(Box("Transform", "rotation_")->Slot(0).text, "90.0001");
    const EditorTextInput* start = Box("Projectile", "start_");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Slot(0).text, "7") << "only the Transform rows are marked";

    // The tab is set directly, without a Refresh, so the translation box stays alive to be read.
    // The component now holds 50, and the old 10.4 shows that the refresh was skipped.
    Properties().currentTab_ = EditorPropertiesWindow::SpaceTab;
    transform->SetTranslation(glm::vec3(50.0f, 60.0f, 0.0f));
    editor_->Context().renderController->UpdatePropertiesTransform();
    EXPECT_EQ(translation->Slot(0).text, "10.4") << "only while the object editor is shown";
}

TEST_F(ComponentVariableRowsTest, OpenRowsStayWhenComponentsAreAddedAndRemoved)
{
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    AddThroughChooser("RigidBody");
    ASSERT_NE(Box("Transform", "translation_"), nullptr) << "the open rows stay";
    EXPECT_EQ(RowOf("translation_"), 10);
    EXPECT_EQ(SectionHeaders(),
              (std::vector<std::string>{"Transform", "Sprite", "RigidBody", "Add Lua Script", "Add Component"}));
    EXPECT_EQ(RowOf("RigidBody"), 12) << "after the open rows and the sections before it";

    ToggleComponentVariables<RigidBody>(editor_->Context());
    Frame();
    EXPECT_EQ(RowOf("static_"), 13);
    // Sprite is closed, so removing it frees one row: RigidBody goes from 12 to 11 and static_
    // from 13 to 12.
    PressDelete("Sprite");
    EXPECT_EQ(SectionHeaders(),
              (std::vector<std::string>{"Transform", "RigidBody", "Add Lua Script", "Add Component"}));
    EXPECT_EQ(RowOf("translation_"), 10);
    EXPECT_EQ(RowOf("RigidBody"), 11);
    EXPECT_EQ(RowOf("static_"), 12) << "the lower section's rows move up with it";

    PressDelete("RigidBody");
    EXPECT_EQ(Value("RigidBody", "static_"), nullptr) << "a removed component's rows go with its section";
    // Transform stayed open through both removals. Closing it now gives back rows 8 to 10 and
    // leaves only headers.
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    EXPECT_EQ(RowOf("Add Component"), 9) << "Transform on 7, \"Add Lua Script\" on 8";
}

TEST_F(ComponentVariableRowsTest, ClosingTheSectionOfTheBoxBeingTypedInDropsTheFocus)
{
    ToggleComponentVariables<Transform>(editor_->Context());
    Frame();
    const EditorTextInput* rotation = Box("Transform", "rotation_");
    ASSERT_NE(rotation, nullptr);
    ClickAt(static_cast<int>(rotation->Position().x) + 20, static_cast<int>(rotation->Position().y) + 12);
    // An ASSERT, because the rest of the test proves nothing unless the box really had the focus.
    ASSERT_EQ(editor_->Context().focus.Get(), rotation);
    const EditorUI* header = Header<Transform>();
    // This click closes the section and the box is deleted with it, so rotation must not be
    // dereferenced from here on; the next check looks the box up by name.
    ClickAt(static_cast<int>(header->Position().x) + 20, static_cast<int>(header->Position().y) + 12);
    Frame();
    EXPECT_EQ(Box("Transform", "rotation_"), nullptr);
    EXPECT_EQ(editor_->Context().focus.Get(), nullptr) << "the deleted box is nobody's focus";
    // Read after the close, so the comparison shows whether the typed 45 still reached the
    // component.
    const float before = object_->GetComponent<Transform>()->rotation_;
    Type("45");
    EXPECT_EQ(object_->GetComponent<Transform>()->rotation_, before);
}
