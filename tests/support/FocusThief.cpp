// Moving the keyboard focus between windows of the X server the tests run on.
#include "FocusThief.h"

#include <X11/Xlib.h>

namespace KestrinTest {

struct FocusThief::Connection {
    Display* display = nullptr;
    Window own = 0;
    Window previous = 0;
    int previousRevert = RevertToPointerRoot;
};

FocusThief::FocusThief(const std::string& display) : connection_(new Connection)
{
    connection_->display = XOpenDisplay(display.c_str());
}

FocusThief::~FocusThief()
{
    if (connection_->display) {
        if (connection_->own)
            XDestroyWindow(connection_->display, connection_->own);
        XCloseDisplay(connection_->display);
    }
    delete connection_;
}

bool FocusThief::Usable() const
{
    return connection_->display != nullptr;
}

void FocusThief::TakeFocus()
{
    Display* display = connection_->display;
    XGetInputFocus(display, &connection_->previous, &connection_->previousRevert);
    if (!connection_->own) {
        // A small window in the screen's corner, clear of the game's centred window. The focus can be given
        // only to a window that is shown: wait until the server says it is.
        connection_->own = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 40, 40, 0, 0, 0);
        XSelectInput(display, connection_->own, StructureNotifyMask);
        XMapWindow(display, connection_->own);
        XEvent event;
        do
            XWindowEvent(display, connection_->own, StructureNotifyMask, &event);
        while (event.type != MapNotify);
    }
    XSetInputFocus(display, connection_->own, RevertToPointerRoot, CurrentTime);
    XSync(display, False);
}

void FocusThief::GiveBack()
{
    Display* display = connection_->display;
    XSetInputFocus(display, connection_->previous, connection_->previousRevert, CurrentTime);
    XSync(display, False);
}

} // namespace KestrinTest
