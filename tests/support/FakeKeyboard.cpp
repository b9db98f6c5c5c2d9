// Fake key presses through the XTest extension of the X server the tests run on.
#include "FakeKeyboard.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace KestrinTest {

struct FakeKeyboard::Connection {
    using FakeKeyEvent = int (*)(Display*, unsigned int, Bool, unsigned long);
    using FakeMotionEvent = int (*)(Display*, int, int, int, unsigned long);
    Display* display = nullptr;
    void* library = nullptr;
    FakeKeyEvent fakeKey = nullptr;
    FakeMotionEvent fakeMotion = nullptr;
};

FakeKeyboard::FakeKeyboard(const std::string& display) : connection_(new Connection)
{
    connection_->display = XOpenDisplay(display.c_str());
    connection_->library = dlopen("libXtst.so.6", RTLD_NOW);
    if (connection_->library) {
        connection_->fakeKey =
            reinterpret_cast<Connection::FakeKeyEvent>(dlsym(connection_->library, "XTestFakeKeyEvent"));
        connection_->fakeMotion =
            reinterpret_cast<Connection::FakeMotionEvent>(dlsym(connection_->library, "XTestFakeMotionEvent"));
    }
}

FakeKeyboard::~FakeKeyboard()
{
    if (connection_->display)
        XCloseDisplay(connection_->display);
    if (connection_->library)
        dlclose(connection_->library);
    delete connection_;
}

bool FakeKeyboard::Usable() const
{
    return connection_->display && connection_->fakeKey && connection_->fakeMotion;
}

void FakeKeyboard::PointAtTheMiddle()
{
    Display* display = connection_->display;
    const int screen = DefaultScreen(display);
    connection_->fakeMotion(display, screen, DisplayWidth(display, screen) / 2, DisplayHeight(display, screen) / 2, 0);
    XSync(display, False);
}

void FakeKeyboard::Key(const std::string& keyName, bool press)
{
    Display* display = connection_->display;
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keyName.c_str()));
    connection_->fakeKey(display, code, press ? True : False, 0);
    XSync(display, False);
}

} // namespace KestrinTest
