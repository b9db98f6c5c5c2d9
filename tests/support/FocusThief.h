// Test support: takes the keyboard focus of an X display away from the window that has it, into a small window
// of its own, and gives it back, as a player switching to another program and back would. There is no window
// manager on the tests' displays: the focus moves only when a client sets it.
#pragma once

#include <string>

namespace KestrinTest {

class FocusThief {
public:
    // `display` as XOpenDisplay takes it, for example a PrivateDisplay's name.
    explicit FocusThief(const std::string& display);
    ~FocusThief();
    FocusThief(const FocusThief&) = delete;
    FocusThief& operator=(const FocusThief&) = delete;

    // False when there is no display.
    bool Usable() const;
    // Remembers the window that has the focus and gives the focus to a window of this object's own.
    void TakeFocus();
    // Gives the focus back to the window that had it before TakeFocus.
    void GiveBack();

private:
    struct Connection;
    Connection* connection_;
};

} // namespace KestrinTest
