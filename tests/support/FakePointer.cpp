// Fake pointer motion and clicks through the XTest extension of the X server the tests run on.
#include "FakePointer.h"

#include <X11/Xlib.h>
#include <dlfcn.h>

namespace KestrinTest {

// Function types for the two XTest calls used here. They have to agree with the library's own
// declarations, because the addresses arrive from dlsym without a type.
struct FakePointer::Connection {
    using FakeMotionEvent = int (*)(Display*, int, int, int, unsigned long);
    using FakeButtonEvent = int (*)(Display*, unsigned int, Bool, unsigned long);
    Display* display = nullptr;
    void* library = nullptr;
    FakeMotionEvent fakeMotion = nullptr;
    FakeButtonEvent fakeButton = nullptr;
};

// Neither a missing display nor a missing library stops construction; each leaves null members
// behind for Usable to find.
FakePointer::FakePointer(const std::string& display) : connection_(new Connection)
{
    connection_->display = XOpenDisplay(display.c_str());
    connection_->library = dlopen("libXtst.so.6", RTLD_NOW);
    if (connection_->library) {
        connection_->fakeMotion =
            reinterpret_cast<Connection::FakeMotionEvent>(dlsym(connection_->library, "XTestFakeMotionEvent"));
        connection_->fakeButton =
            reinterpret_cast<Connection::FakeButtonEvent>(dlsym(connection_->library, "XTestFakeButtonEvent"));
    }
}

FakePointer::~FakePointer()
{
    // Close the display while the library is still loaded: XTest's cleanup for a used display runs
    // inside XCloseDisplay.
    if (connection_->display)
        XCloseDisplay(connection_->display);
    if (connection_->library)
        dlclose(connection_->library);
    delete connection_;
}

// Check this first, as the other methods dereference these members directly.
bool FakePointer::Usable() const
{
    return connection_->display && connection_->fakeMotion && connection_->fakeButton;
}

int FakePointer::ScreenWidth() const
{
    return DisplayWidth(connection_->display, DefaultScreen(connection_->display));
}

int FakePointer::ScreenHeight() const
{
    return DisplayHeight(connection_->display, DefaultScreen(connection_->display));
}

void FakePointer::MoveTo(int x, int y)
{
    Display* display = connection_->display;
    // The final 0 is the delay in milliseconds, so the move happens at once.
    connection_->fakeMotion(display, DefaultScreen(display), x, y, 0);
    XSync(display, False);
}

// Asks the server rather than remembering the last MoveTo, so moves made by other clients show
// too.
bool FakePointer::Position(int& x, int& y) const
{
    Display* display = connection_->display;
    Window root = 0;
    Window child = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned int mask = 0;
    return XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &windowX, &windowY, &mask);
}

void FakePointer::Click()
{
    Display* display = connection_->display;
    // Both events are queued before the one XSync, so when Click returns the server has handled
    // the press and the release, and no button stays down.
    connection_->fakeButton(display, Button1, True, 0);
    connection_->fakeButton(display, Button1, False, 0);
    XSync(display, False);
}

} // namespace KestrinTest
