// X windows found by title, their close request and the buttons of SDL's message box.
#include "support/DisplayWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace KestrinTest {

namespace {

// SDL's X11 message box fills its buttons with this colour and draws its text and borders in others.
constexpr unsigned long ButtonFill = 0x696663; // (105, 102, 99)
// A run of the fill colour at least this wide is a button's face, not a stray pixel.
constexpr int ShortestButtonRun = 16;

struct Run {
    int start = 0;
    int end = 0; // one past the last pixel
};

std::vector<Run> FillRuns(XImage* image, int y)
{
    std::vector<Run> runs;
    int start = -1;
    for (int x = 0; x <= image->width; ++x) {
        const bool fill = x < image->width && (XGetPixel(image, x, y) & 0xFFFFFF) == ButtonFill;
        if (fill && start < 0)
            start = x;
        if (!fill && start >= 0) {
            if (x - start >= ShortestButtonRun)
                runs.push_back({start, x});
            start = -1;
        }
    }
    return runs;
}

// A window can go while it is looked at (a box closing): such an X error means no window, not the end of the
// test process, which is what Xlib's own handler makes of it.
int IgnoreError(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

DisplayWindows::DisplayWindows(const std::string& display) : display_(XOpenDisplay(display.c_str()))
{
    XSetErrorHandler(&IgnoreError);
}

DisplayWindows::~DisplayWindows()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

std::string DisplayWindows::TitleOf(unsigned long window) const
{
    const Atom names[] = {XInternAtom(display_, "_NET_WM_NAME", False), XA_WM_NAME};
    for (const Atom name : names) {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(display_, window, name, 0, 1024, False, AnyPropertyType, &type, &format, &count, &after,
                               &data) == Success &&
            data != nullptr) {
            const std::string title(reinterpret_cast<const char*>(data), count);
            XFree(data);
            if (!title.empty())
                return title;
        }
    }
    return {};
}

unsigned long DisplayWindows::FindWindow(unsigned long window, const std::string& title) const
{
    XWindowAttributes attributes;
    if (TitleOf(window) == title && XGetWindowAttributes(display_, window, &attributes) != 0 &&
        attributes.map_state == IsViewable)
        return window;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display_, window, &root, &parent, &children, &count) == 0)
        return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = FindWindow(children[i], title);
    if (children != nullptr)
        XFree(children);
    return found;
}

std::optional<DisplayWindows::Rectangle> DisplayWindows::Find(const std::string& title) const
{
    if (display_ == nullptr)
        return std::nullopt;
    const Window window = FindWindow(DefaultRootWindow(display_), title);
    XWindowAttributes attributes;
    if (window == 0 || XGetWindowAttributes(display_, window, &attributes) == 0)
        return std::nullopt;
    Rectangle rectangle{0, 0, attributes.width, attributes.height};
    Window below = 0;
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &rectangle.x, &rectangle.y, &below);
    return rectangle;
}

bool DisplayWindows::RequestClose(const std::string& title) const
{
    if (display_ == nullptr)
        return false;
    const Window window = FindWindow(DefaultRootWindow(display_), title);
    if (window == 0)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XSync(display_, False);
    return true;
}

std::vector<DisplayWindows::Point> DisplayWindows::MessageBoxButtons(const std::string& title) const
{
    const std::optional<Rectangle> box = Find(title);
    if (!box)
        return {};
    const Window window = FindWindow(DefaultRootWindow(display_), title);
    XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned int>(box->w),
                              static_cast<unsigned int>(box->h), AllPlanes, ZPixmap);
    if (image == nullptr)
        return {};
    // The rows through the buttons' faces above and below their labels hold the most of the fill colour; a row
    // through a label is broken up by its letters.
    const auto filled = [image](int y) {
        int pixels = 0;
        for (const Run& run : FillRuns(image, y))
            pixels += run.end - run.start;
        return pixels;
    };
    std::vector<int> rows;
    int most = 0;
    for (int y = 0; y < image->height; ++y) {
        const int pixels = filled(y);
        if (pixels > most) {
            most = pixels;
            rows.clear();
        }
        if (pixels == most && pixels > 0)
            rows.push_back(y);
    }
    std::vector<Point> centres;
    if (!rows.empty()) {
        const int y = rows[rows.size() / 2];
        for (const Run& run : FillRuns(image, y))
            centres.push_back({box->x + (run.start + run.end) / 2, box->y + y});
    }
    XDestroyImage(image);
    return centres;
}

} // namespace KestrinTest
