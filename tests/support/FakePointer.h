// Test support: moves the pointer and clicks its left button on an X display through the XTest extension
// (loaded at run time), so that a whole-program test clicks the way a player does. Clicks go to the window
// under the pointer.
#pragma once

#include <string>

namespace KestrinTest {

class FakePointer {
public:
    // `display` as XOpenDisplay takes it, for example a PrivateDisplay's name.
    explicit FakePointer(const std::string& display);
    ~FakePointer();
    FakePointer(const FakePointer&) = delete;
    FakePointer& operator=(const FakePointer&) = delete;

    // False when there is no display or no XTest extension.
    bool Usable() const;
    int ScreenWidth() const;
    int ScreenHeight() const;
    // Puts the pointer at (x, y) pixels of the screen.
    void MoveTo(int x, int y);
    // Where the pointer is now; false when it cannot be asked.
    bool Position(int& x, int& y) const;
    // Presses and at once releases the left button.
    void Click();

private:
    struct Connection;
    Connection* connection_;
};

} // namespace KestrinTest
