// Test support: the windows on an X display as a user sees them, for whole-program tests on the test's own X
// server. A window is found by its title; the support tells where it stands on the screen, sends it the close
// request a window manager's close button sends, and finds the buttons of a message box that SDL draws itself
// (its X11 box, in SDL's default colours), so that a test clicks one with the pointer.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct _XDisplay;

namespace KestrinTest {

class DisplayWindows {
public:
    struct Point {
        int x = 0;
        int y = 0;
    };
    struct Rectangle {
        int x = 0;
        int y = 0;
        int w = 0;
        int h = 0;
    };

    // `display` as XOpenDisplay takes it, for example a ProgramRunner's DisplayName().
    explicit DisplayWindows(const std::string& display);
    ~DisplayWindows();
    DisplayWindows(const DisplayWindows&) = delete;
    DisplayWindows& operator=(const DisplayWindows&) = delete;

    bool Usable() const { return display_ != nullptr; }
    // The rectangle on the screen of the mapped window of that title (EWMH name, else WM_NAME); nothing when no
    // such window is shown.
    std::optional<Rectangle> Find(const std::string& title) const;
    // WM_DELETE_WINDOW for the mapped window of that title; false when there is none.
    bool RequestClose(const std::string& title) const;
    // The screen centres of the buttons of the SDL message box of that title, left to right; empty while the
    // box is not shown or not drawn yet.
    std::vector<Point> MessageBoxButtons(const std::string& title) const;

private:
    unsigned long FindWindow(unsigned long window, const std::string& title) const;
    std::string TitleOf(unsigned long window) const;

    ::_XDisplay* display_ = nullptr;
};

} // namespace KestrinTest
