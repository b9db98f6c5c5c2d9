// Test support: presses and releases keys on an X display through the XTest extension (loaded at run time),
// so a whole-program test types the way a player does. Keys go to the window under the pointer.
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

private:
    struct Connection;
    Connection* connection_;
};

} // namespace KestrinTest
