// Which program opens a file for editing, as an argument vector.
#include "Platform/OS/TextEditor.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace KestrinEngine::Platform;
using KestrinTest::ScopedEnvironment;

// Sets the editor variables and checks the argument vector that TextEditorCommand builds: VISUAL
// comes first, then EDITOR, then xdg-open, with the file as the last argument.
TEST(TextEditor, VisualThenEditorThenTheDesktopsOpener)
{
    struct Case {
        std::optional<std::string> visual;
        std::optional<std::string> editor;
        std::vector<std::string> command;
    };
    // An empty VISUAL counts as unset. The value is split at spaces without a shell, so "emacs; rm
    // -rf ~" gives plain words in which ";" and "~" have no effect.
    const Case cases[] = {
        {"code -w", "vi", {"code", "-w", "Complaint.txt"}},
        {"", "  nano  ", {"nano", "Complaint.txt"}},
        {std::nullopt, "emacs; rm -rf ~", {"emacs;", "rm", "-rf", "~", "Complaint.txt"}},
        {std::nullopt, std::nullopt, {"xdg-open", "Complaint.txt"}},
    };
    for (const auto& c : cases) {
        ScopedEnvironment environment;
        environment.Set("VISUAL", c.visual);
        environment.Set("EDITOR", c.editor);
        EXPECT_EQ(TextEditorCommand("Complaint.txt"), c.command);
    }
    ScopedEnvironment environment;
    environment.Set("VISUAL", std::nullopt);
    environment.Set("EDITOR", std::nullopt);
    // The "./" in front keeps a file name that starts with a dash from being read as an option.
    EXPECT_EQ(TextEditorCommand("-rf"), (std::vector<std::string>{"xdg-open", "./-rf"}));
}

TEST(TextEditor, AHeadlessRunOpensNothing)
{
    ScopedEnvironment environment;
    environment.Set("KESTRIN_HEADLESS", "1");
    EXPECT_FALSE(OpenForEditing("Complaint.txt"));
}
