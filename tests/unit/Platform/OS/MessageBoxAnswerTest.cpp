// The answer of message boxes in a run without a screen.
#include "Platform/OS/MessageBoxAnswer.h"
#include "Platform/OS/MessageBox.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace KestrinEngine::Platform;
using KestrinTest::ScopedEnvironment;

// Checks which button a message box takes when nobody can click: KESTRIN_MESSAGE_BOX_ANSWER names
// a button by its label, in any letter case, and HeadlessMessageBoxAnswer turns it into an index
// into the button list. Labels the box does not have fall back to the default index. The last test
// goes through AskYesNo and ShowMessageBox to show the same rule at work with the printed text.
TEST(MessageBoxAnswer, TheSwitchNamesAButtonElseTheDefaultAnswers)
{
    const std::vector<std::string> buttons = {"Yes", "No", "Cancel"};
    const struct {
        const char* answer;
        int expected;
    } cases[] = {{nullptr, 2}, {"", 2}, {"yes", 0}, {"No", 1}, {"CANCEL", 2}, {"maybe", 2}, {"ok", 2}};
    for (const auto& c : cases) {
        ScopedEnvironment environment;
        // A null answer unsets the variable.
        environment.Set("KESTRIN_MESSAGE_BOX_ANSWER", c.answer ? std::optional<std::string>(c.answer) : std::nullopt);
        EXPECT_EQ(HeadlessMessageBoxAnswer(buttons, 2), c.expected) << (c.answer ? c.answer : "(unset)");
    }
}

// "Title=answer" entries answer the boxes of that title; a bare entry answers every other box.
TEST(MessageBoxAnswer, AnswersForOneTitle)
{
    // An entry for the box's title beats the bare one wherever it stands in the list. The title
    // must match whole: "Replace=yes" does not answer "Replace File", which takes the default 2.
    const std::vector<std::string> buttons = {"Yes", "No", "Cancel"};
    const struct {
        const char* answer;
        const char* title;
        int expected;
    } cases[] = {
        {"yes;Replace File=no", "Replace File", 1}, {"yes;Replace File=no", "Create Lua Component", 0},
        {"Replace File=no;yes", "Replace File", 1}, {"Replace File=no;yes", "Other", 0},
        {"Replace File=yes", "Other", 2},           {"Replace File=yes", "Replace File", 0},
        {"Replace=yes", "Replace File", 2},         {"no", "Replace File", 1},
    };
    for (const auto& c : cases) {
        ScopedEnvironment environment;
        environment.Set("KESTRIN_MESSAGE_BOX_ANSWER", c.answer);
        EXPECT_EQ(HeadlessMessageBoxAnswer(c.title, buttons, 2), c.expected) << c.answer << " / " << c.title;
    }
}

TEST(MessageBoxAnswer, AHeadlessBoxPrintsItsTextAndTakesTheAnswer)
{
    ScopedEnvironment environment;
    environment.Set("KESTRIN_HEADLESS", "1");
    environment.Set("KESTRIN_MESSAGE_BOX_ANSWER", "no");
    testing::internal::CaptureStdout();
    // The default passed here is yes, so the false result can only come from the variable.
    EXPECT_FALSE(AskYesNo("Delete", "Are you sure?", true));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Delete: Are you sure? [answered No]\n");
    // A box without the named button takes its default.
    testing::internal::CaptureStdout();
    // The variable still says "no", but this box has no such button, so it returns index 0 and
    // prints no "[answered ...]" part.
    EXPECT_EQ(ShowMessageBox(MessageBoxKind::Error, "Title", "Text"), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Title: Text\n");
}
