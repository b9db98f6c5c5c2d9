// Test support: presses and releases keys, moves the pointer and clicks on an X display through the XTest
// extension (loaded at run time), so a whole-program test types and clicks the way a player does. Keys go to
// the window that has the focus, clicks to the window under the pointer.
#pragma once

#include <string>

namespace KestrinTest {

class FakeKeyboard {
public:
    // `display` as XOpenDisplay takes it, for example a PrivateDisplay's name.
    explicit FakeKeyboard(const std::string& display);
    ~FakeKeyboard();
    FakeKeyboard(const FakeKeyboard&) = delete;
    FakeKeyboard& operator=(const FakeKeyboard&) = delete;

    // False when there is no display or no XTest extension.
    bool Usable() const;
    // Puts the pointer in the middle of the screen, over a centred window, which then has the keyboard.
    void PointAtTheMiddle();
    // Presses or releases the key of an X key name such as "space", "a" or "F1".
    void Key(const std::string& keyName, bool press);

    int ScreenWidth() const;
    int ScreenHeight() const;
    // Puts the pointer at (x, y) pixels of the screen.
    void MovePointerTo(int x, int y);
    // Where the pointer is now; false when it cannot be asked.
    bool PointerPosition(int& x, int& y) const;
    // Presses and at once releases the left button.
    void Click();
    // Presses or releases a pointer button by its X number (1 left, 2 middle, 3 right).
    void Button(unsigned int button, bool press);

private:
    struct Connection;
    Connection* connection_;
};

} // namespace KestrinTest
