// Buttons and labels in the editor's properties window, driven by pushed events: the four states, when a
// press activates, release-outside buttons, hidden widgets, the hit test's edges and the labels' fonts.
#include "EditorUI/Widgets/EditorButton.h"
#include "EditorUI/Widgets/EditorColours.h"
#include "EditorUI/Widgets/EditorText.h"
#include "support/EditorWidgetSession.h"

#include <gtest/gtest.h>

#include <string>

using namespace KestrinEngine;

namespace {

// Kept outside the fixture because CountActivation is a free function with no fixture to write to.
// Only the count is reset for each test, so the name means something only once an activation has
// been counted.
int activations = 0;
std::string activatedName;
void CountActivation(EditorContext& context)
{
    ++activations;
    activatedName = context.activation.GetName();
}

// Puts one button in the window, drives it with mouse moves, presses and releases, and reads its
// state and the number of activations.
class EditorButtonTest : public KestrinTest::EditorWidgetSession {
protected:
    void SetUp() override
    {
        // The counter outlives the fixture, so without this a test would start with the count of
        // the one before.
        activations = 0;
        EditorWidgetSession::SetUp();
    }

    // A button at (100, 100), 100 x 40.
    EditorButton* MakeButton(ActivateFunction function = &CountActivation, bool releaseOutside = false)
    {
        auto button = editor_->Context().widgets.CreateButton(Renderer(), 100, 100, 100, 40, function, false,
                                                              releaseOutside, "Press");
        // Differs from the caption "Press", so the test can tell that the activation carries the
        // widget's name and not its text. The button is then moved into Show, and the tests hold
        // only the pointer it returns.
        button->SetName("pressed");
        return Show(std::move(button), 100, 100, 100, 40);
    }
};

} // namespace

TEST_F(EditorButtonTest, TheStatesFollowTheMouseAndThePress)
{
    EditorButton* button = MakeButton();
    MoveTo(10, 10);
    EXPECT_EQ(button->GetState(), EditorButton::Idle);
    MoveTo(150, 120);
    EXPECT_EQ(button->GetState(), EditorButton::Hover);
    Press();
    EXPECT_EQ(button->GetState(), EditorButton::PressedOver);
    // Leaving with the mouse button down keeps the press alive, so the state is PressedOutside and
    // not Idle, and coming back resumes it.
    MoveTo(300, 300);
    EXPECT_EQ(button->GetState(), EditorButton::PressedOutside);
    MoveTo(150, 120);
    EXPECT_EQ(button->GetState(), EditorButton::PressedOver);
    Release();
    EXPECT_EQ(button->GetState(), EditorButton::Hover);
    EXPECT_EQ(activations, 1) << "a press that left and came back activates";
    EXPECT_EQ(activatedName, "pressed");
}

TEST_F(EditorButtonTest, APressThatStartedElsewhereNeverActivates)
{
    EditorButton* button = MakeButton();
    // (300, 300) lies beyond the button, which spans 100 to 200 across and 100 to 140 down, so
    // this press does not belong to it.
    MoveTo(300, 300);
    Press();
    MoveTo(150, 120);
    EXPECT_EQ(button->GetState(), EditorButton::Hover) << "not pressed: the press is another's";
    Release();
    EXPECT_EQ(activations, 0);

    // The reverse: the press starts on the button and ends away from it. The count is still 0 from
    // the first half.
    MoveTo(150, 120);
    Press();
    MoveTo(300, 300);
    Release();
    EXPECT_EQ(activations, 0) << "released away from a normal button";
    EXPECT_EQ(button->GetState(), EditorButton::Idle);
}

TEST_F(EditorButtonTest, AReleaseOutsideButtonActivatesOnlyAwayFromItself)
{
    MakeButton(&CountActivation, true);
    MoveTo(150, 120);
    Press();
    Release();
    EXPECT_EQ(activations, 0);
    // The mouse has not moved since the first release, so this press is on the button again; only
    // the release is elsewhere this time.
    Press();
    MoveTo(400, 300);
    Release();
    EXPECT_EQ(activations, 1);
}

TEST_F(EditorButtonTest, AButtonWithoutAFunctionOnlyChangesItsLook)
{
    // With no function the press still runs through its states, and the release must cope with
    // having nothing to call.
    EditorButton* button = MakeButton(nullptr);
    MoveTo(150, 120);
    Press();
    EXPECT_EQ(button->GetState(), EditorButton::PressedOver);
    Release();
    EXPECT_EQ(activations, 0);
}

TEST_F(EditorButtonTest, OutsideItsWindowTheButtonIsIdle)
{
    EditorButton* button = MakeButton();
    MoveTo(150, 120);
    EXPECT_EQ(button->GetState(), EditorButton::Hover);
    MoveOutside();
    EXPECT_EQ(button->GetState(), EditorButton::Idle) << "the last position in the window was over the button";
    MoveTo(150, 120);
    Press();
    // Unlike a move to (300, 300), which stays in the window and gives PressedOutside, leaving the
    // window gives Idle even during a press.
    MoveOutside();
    EXPECT_EQ(button->GetState(), EditorButton::Idle) << "only a press the mouse carried off the button shows out";
    Release();
    EXPECT_EQ(activations, 0) << "a release outside the window does not activate";
}

TEST_F(EditorButtonTest, AHiddenButtonNeitherDrawsNorTakesPresses)
{
    EditorButton* button = MakeButton();
    // Hidden before the first mouse event, so the button is never hovered or pressed while
    // visible.
    button->hidden_ = true;
    MoveTo(150, 120);
    Press();
    Release();
    EXPECT_EQ(activations, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EditorButtonTest, TheEdgesAreInside)
{
    EditorButton* button = MakeButton();
    struct Case {
        int x;
        int y;
        bool over;
    };
    // Both ends count as inside: 100 + 100 = 200 and 100 + 40 = 140 still hit, while 201, 141 and
    // 99 are one pixel out.
    for (const Case& c : {Case{100, 100, true}, Case{200, 140, true}, Case{201, 120, false}, Case{150, 141, false},
                          Case{99, 120, false}}) {
        MoveTo(c.x, c.y);
        EXPECT_EQ(button->IsMouseOver(Window()), c.over) << c.x << ", " << c.y;
    }
}

TEST_F(EditorButtonTest, ALabelTakesASmallerFontForALongerText)
{
    struct Case {
        std::string text;
        int pointSize;
    };
    // A label 200 x 40: sizes 20, 10, 5, 2 and 1 are tried; a text that fits none keeps the last.
    const Case cases[] = {{"short", 20}, {std::string(25, 'm'), 10}, {std::string(400, 'm'), 1}};
    for (const Case& c : cases) {
        // The label is never shown or drawn, so its font size and texture must be settled on
        // creation.
        auto label = editor_->Context().widgets.CreateText(Renderer(), c.text, 0, 0, 200, 40, EditorColours::White);
        EXPECT_EQ(label->PointSize(), c.pointSize) << c.text.size() << " characters";
        EXPECT_TRUE(label->HasTextTexture());
    }
    auto empty = editor_->Context().widgets.CreateText(Renderer(), "", 0, 0, 200, 40, EditorColours::White);
    EXPECT_FALSE(empty->HasTextTexture()) << "an empty text renders nothing";
}
