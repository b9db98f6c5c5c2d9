// Message boxes in a run without a screen print their text and take their default answer at once.
#include "Platform/OS/MessageBox.h"
#include "Core/ScopedMessageSink.h"
#include "Platform/OS/Headless.h"

#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

using namespace KestrinEngine::Platform;
using KestrinTest::ScopedEnvironment;

// Checks when a run counts as headless and what message boxes then do. IsHeadless weighs
// KESTRIN_HEADLESS, the X11 and Wayland display variables and the SDL driver; once it holds, boxes
// print "title: text" and return their default button without waiting. The second test forces this
// state with KESTRIN_HEADLESS and reads the printed text back from a message sink.
TEST(MessageBox, HeadlessDetection)
{
    struct Case {
        const char* headless;
        const char* display;
        const char* wayland;
        const char* driver;
        bool expected;
    };
    // Null means unset. Either display variable is enough for a screen, but a dummy or offscreen
    // driver makes the run headless even with DISPLAY set, and so does a switch of "1".
    const Case cases[] = {
        {nullptr, ":99", nullptr, nullptr, false},       {"1", ":99", nullptr, nullptr, true},
        {"0", ":99", nullptr, nullptr, false},           {nullptr, nullptr, nullptr, nullptr, true},
        {nullptr, nullptr, "wayland-0", nullptr, false}, {nullptr, ":99", nullptr, "dummy", true},
        {nullptr, ":99", nullptr, "offscreen", true},    {nullptr, ":99", nullptr, "x11", false},
    };
    for (const auto& c : cases) {
        ScopedEnvironment environment;
        // Turns a null into an empty optional, which unsets the variable, so values of the
        // surrounding session do not decide a row.
        const auto value = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
        environment.Set("KESTRIN_HEADLESS", value(c.headless));
        environment.Set("DISPLAY", value(c.display));
        environment.Set("WAYLAND_DISPLAY", value(c.wayland));
        environment.Set("SDL_VIDEODRIVER", value(c.driver));
        EXPECT_EQ(IsHeadless(), c.expected) << (c.headless ? c.headless : "-") << " " << (c.display ? c.display : "-");
    }
}

TEST(MessageBox, HeadlessBoxPrintsAndAnswersItsDefault)
{
    ScopedEnvironment environment;
    environment.Set("KESTRIN_HEADLESS", "1");

    KestrinEngine::ScopedMessageSink streams;
    EXPECT_EQ(ShowMessageBox(MessageBoxKind::Error, "Don't worry. This is a feature.", "An Editor Error"), 0);
    EXPECT_EQ(streams.TakeOutput(), "Don't worry. This is a feature.: An Editor Error\n");

    // Drops what is left in the sink, so the next comparison sees one box only.
    streams.TakeOutput();
    EXPECT_FALSE(AskYesNo("Delete", "Are you sure you want to delete this cheat?", false));
    EXPECT_EQ(streams.TakeOutput(), "Delete: Are you sure you want to delete this cheat? [answered No]\n");

    streams.TakeOutput();
    EXPECT_TRUE(AskYesNo("Delete", "Sure?", true));
    // Index 7 lies past the three buttons, so the last one, index 2, is the answer.
    EXPECT_EQ(ShowMessageBox(MessageBoxKind::Warning, "t", "x", {"A", "B", "C"}, 7), 2); // default clamped
}
