// Reading event scripts: each command's fields, the frames they land on, and the lines that are refused.
#include "EditorUI/EditorEventScript.h"

#include <gtest/gtest.h>

using namespace KestrinEngine;
using Action = EditorEventScript::Action;

// Feeds scripts to EditorEventScript::Parse as plain text and checks the steps that come back and
// the messages left in the problems vector. The first test follows a running frame number through
// valid commands: it starts at 1, wait adds to it, frame sets it, and the other commands become
// steps stamped with its current value. The second test puts one bad line at a time behind a good
// one, and each must leave exactly one message and no step of its own. Windows are given by name,
// so no editor has to run.
TEST(EditorEventScript, CommandsBecomeStepsAtTheirFrames)
{
    std::vector<std::string> problems;
    // Of the twenty lines, the comment, the blank line, wait and frame yield no step, which leaves
    // the sixteen counted below.
    const EditorEventScript script = EditorEventScript::Parse("# a comment\n"
                                                              "\n"
                                                              "motion game 10 20\n"
                                                              "wait 2\n"
                                                              "down properties 5 6 right 2\r\n"
                                                              "up properties 5 6 right\n"
                                                              "frame 10\n"
                                                              "click back 1 2\n"
                                                              "wheel game 0 -3\n"
                                                              "key press ctrl shift S\n"
                                                              "key down Keypad 0\n"
                                                              "text console Hello World\n"
                                                              "drop game /tmp/a b.png\n"
                                                              "close back\n"
                                                              "resize console 900 250\n"
                                                              "move quick 4 5\n"
                                                              "dump after close\n"
                                                              "dump\n"
                                                              "mark ready now\n"
                                                              "quit\n",
                                                              problems);
    // The message is streamed only when the expectation fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(problems.empty()) << problems.front();
    const auto& steps = script.Steps();
    // Asserted rather than expected, because the indexing below would run past the end of a
    // shorter vector.
    ASSERT_EQ(steps.size(), 16u);
    EXPECT_EQ(steps[0].action, Action::Motion);
    EXPECT_EQ(steps[0].frame, 1);
    EXPECT_EQ(steps[0].window, "game");
    EXPECT_EQ(steps[0].x, 10);
    EXPECT_EQ(steps[0].y, 20);
    EXPECT_EQ(steps[1].action, Action::ButtonDown);
    // Motion landed on frame 1 and "wait 2" moved the count on to 1 + 2 = 3.
    EXPECT_EQ(steps[1].frame, 3);
    EXPECT_EQ(steps[1].button, SDL_BUTTON_RIGHT);
    // The count is read correctly although this line ends in a carriage return before its newline.
    EXPECT_EQ(steps[1].clicks, 2);
    EXPECT_EQ(steps[2].action, Action::ButtonUp);
    // A release carries no count in the script, so it gets 1.
    EXPECT_EQ(steps[2].clicks, 1);
    EXPECT_EQ(steps[3].action, Action::Click);
    EXPECT_EQ(steps[3].frame, 10);
    // The line names no button, and left is the default.
    EXPECT_EQ(steps[3].button, SDL_BUTTON_LEFT);
    EXPECT_EQ(steps[4].action, Action::Wheel);
    EXPECT_EQ(steps[4].y, -3);
    EXPECT_EQ(steps[5].action, Action::KeyPress);
    // The last word is the key, and the words before it are modifiers, each giving the flag of the
    // left-hand key.
    EXPECT_EQ(steps[5].scancode, SDL_SCANCODE_S);
    EXPECT_EQ(steps[5].modifiers, KMOD_LCTRL | KMOD_LSHIFT);
    EXPECT_EQ(steps[6].action, Action::KeyDown);
    // A key name may hold a space: "Keypad 0" is one name, not a modifier followed by a key.
    EXPECT_EQ(steps[6].scancode, SDL_SCANCODE_KP_0);
    EXPECT_EQ(steps[6].modifiers, KMOD_NONE);
    // The text is the whole rest of the line after the window, inner spaces included; the path of
    // a drop is read the same way.
    EXPECT_EQ(steps[7].text, "Hello World");
    EXPECT_EQ(steps[8].action, Action::Drop);
    EXPECT_EQ(steps[8].text, "/tmp/a b.png");
    EXPECT_EQ(steps[9].action, Action::Close);
    EXPECT_EQ(steps[10].action, Action::Resize);
    EXPECT_EQ(steps[10].x, 900);
    EXPECT_EQ(steps[10].y, 250);
    EXPECT_EQ(steps[11].action, Action::Move);
    EXPECT_EQ(steps[12].action, Action::Dump);
    EXPECT_EQ(steps[12].text, "after close");
    // A dump may go without a label and then has empty text, whereas a mark without text is
    // refused.
    EXPECT_EQ(steps[13].text, "");
    EXPECT_EQ(steps[14].text, "ready now");
    EXPECT_EQ(steps[15].action, Action::Quit);
    // The first three steps sit on frames 1, 3 and 3, so 16 - 3 = 13 share frame 10.
    EXPECT_EQ(script.StepsAt(10).size(), 13u);
    // The wait jumped over frame 2; asking for a frame without steps gives an empty result.
    EXPECT_EQ(script.StepsAt(2).size(), 0u);
    EXPECT_EQ(script.LastFrame(), 10);
}

TEST(EditorEventScript, LinesItCannotReadAreSkippedAndNamed)
{
    const char* const refused[] = {
        "jump 1 2", // unknown command
        "motion nowhere 1 2", // no such window
        "motion game 1", // one number
        "motion game x 2", // not a number
        "down game 1 2 sideways", // no such button
        "down game 1 2 left 0", // no click count of 0
        "up game 1 2 left 2", // a click count only on a press
        "key tap S", // neither down, up nor press
        "key press ctrl NoSuchKey", // no SDL key of that name
        "text game", // nothing typed
        "drop game", // no path
        "mark", // no text
        "wait -1", // no frames backwards
    };
    for (const char* line : refused) {
        std::vector<std::string> problems;
        // The good first line shows that a refusal does not throw away steps already read, and it
        // makes the bad line number 2, so the number in the message is tested too.
        const EditorEventScript script =
            EditorEventScript::Parse(std::string("motion game 1 1\n") + line + "\n", problems);
        EXPECT_EQ(script.Steps().size(), 1u) << line;
        // Must hold before problems[0] is read; a failure here ends the whole test, not just this
        // round of the loop.
        ASSERT_EQ(problems.size(), 1u) << line;
        EXPECT_TRUE(problems[0].starts_with("line 2: ")) << problems[0];
        EXPECT_NE(problems[0].find(line), std::string::npos) << problems[0];
    }
    std::vector<std::string> problems;
    // Frames may not run backwards: after frame 5, the line asking for frame 4 is the one
    // reported.
    EditorEventScript::Parse("frame 5\nframe 4\n", problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].starts_with("line 2: "));
}
