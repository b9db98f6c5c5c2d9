// Fake key presses, pointer moves and clicks through the XTest extension of the X server the tests run on.
#include "FakeKeyboard.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace KestrinTest {

// The open display and the XTest entry points. dlsym returns untyped addresses, so these
// signatures must match the library's C functions exactly; the compiler cannot check them.
struct FakeKeyboard::Connection {
    using FakeKeyEvent = int (*)(Display*, unsigned int, Bool, unsigned long);
    using FakeMotionEvent = int (*)(Display*, int, int, int, unsigned long);
    using FakeButtonEvent = int (*)(Display*, unsigned int, Bool, unsigned long);
    Display* display = nullptr;
    void* library = nullptr;
    FakeKeyEvent fakeKey = nullptr;
    FakeMotionEvent fakeMotion = nullptr;
    FakeButtonEvent fakeButton = nullptr;
};

FakeKeyboard::FakeKeyboard(const std::string& display) : connection_(new Connection)
{
    connection_->display = XOpenDisplay(display.c_str());
    // If the library does not load, the function pointers stay null and only Usable tells; the
    // constructor itself does not fail.
    connection_->library = dlopen("libXtst.so.6", RTLD_NOW);
    if (connection_->library) {
        connection_->fakeKey =
            reinterpret_cast<Connection::FakeKeyEvent>(dlsym(connection_->library, "XTestFakeKeyEvent"));
        connection_->fakeMotion =
            reinterpret_cast<Connection::FakeMotionEvent>(dlsym(connection_->library, "XTestFakeMotionEvent"));
        connection_->fakeButton =
            reinterpret_cast<Connection::FakeButtonEvent>(dlsym(connection_->library, "XTestFakeButtonEvent"));
    }
}

// The display closes before the library is unloaded, because XTest hooks its own cleanup code into
// a display it has used, and XCloseDisplay calls it.
FakeKeyboard::~FakeKeyboard()
{
    if (connection_->display)
        XCloseDisplay(connection_->display);
    if (connection_->library)
        dlclose(connection_->library);
    delete connection_;
}

// Must be true before any other method is called, since they use the display and the function
// pointers without checking.
bool FakeKeyboard::Usable() const
{
    return connection_->display && connection_->fakeKey && connection_->fakeMotion && connection_->fakeButton;
}

void FakeKeyboard::PointAtTheMiddle()
{
    MovePointerTo(ScreenWidth() / 2, ScreenHeight() / 2);
}

int FakeKeyboard::ScreenWidth() const
{
    return DisplayWidth(connection_->display, DefaultScreen(connection_->display));
}

int FakeKeyboard::ScreenHeight() const
{
    return DisplayHeight(connection_->display, DefaultScreen(connection_->display));
}

void FakeKeyboard::MovePointerTo(int x, int y)
{
    Display* display = connection_->display;
    connection_->fakeMotion(display, DefaultScreen(display), x, y, 0);
    // Sends the buffered request and waits until the server has processed it, so a PointerPosition
    // that follows sees the move.
    XSync(display, False);
}

// Coordinates count from the root window's top-left corner. The result is false when the pointer
// is on another screen of the display.
bool FakeKeyboard::PointerPosition(int& x, int& y) const
{
    Display* display = connection_->display;
    Window root = 0;
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &mask);
}

void FakeKeyboard::Click()
{
    Display* display = connection_->display;
    connection_->fakeButton(display, Button1, True, 0);
    connection_->fakeButton(display, Button1, False, 0);
    XSync(display, False);
}

// A pressed button stays down until a second call releases it.
void FakeKeyboard::Button(unsigned int button, bool press)
{
    Display* display = connection_->display;
    connection_->fakeButton(display, button, press ? True : False, 0);
    XSync(display, False);
}

void FakeKeyboard::Key(const std::string& keyName, bool press)
{
    Display* display = connection_->display;
    // The name becomes a keysym, then the physical key that carries it. Modifiers are lost on the
    // way: "A" and "a" press the same key, so a capital needs Shift held by a call of its own. The
    // keyboard layout must have the key.
    const KeyCode code = XKeysymToKeycode(display, XStringToKeysym(keyName.c_str()));
    connection_->fakeKey(display, code, press ? True : False, 0);
    XSync(display, False);
}

} // namespace KestrinTest
