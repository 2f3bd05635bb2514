// SPDX-License-Identifier: GPL-3.0-or-later
#include "hostwindow.h"

#include <X11/Xlib.h>

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>

namespace EditorTest {

// The lambda runs once per process, on the first call; DISPLAY is set only if the server started,
// and a failed start is not retried.
VstguiTestSupport::XvfbServer& HostWindow::server()
{
    static VstguiTestSupport::XvfbServer instance;
    static const bool started = [] {
        // Room for the largest editor at twice the pixels per point.
        const bool ok = instance.start("2400x2200x24");
        if (ok)
            setenv("DISPLAY", instance.displayName().c_str(), 1);
        return ok;
    }();
    (void)started;
    return instance;
}

HostWindow::HostWindow(unsigned width, unsigned height)
{
    // With an empty display name, display stays null and ok() reports false.
    if (server().displayName().empty())
        return;
    display = XOpenDisplay(server().displayName().c_str());
    if (!display)
        return;
    parent = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, width, height, 0, 0, 0);
    XMapWindow(display, parent);
    // XSync waits until the parent is created and mapped on the server, so an editor on its own
    // connection can embed into it at once.
    XSync(display, False);
}

HostWindow::~HostWindow()
{
    if (!display)
        return;
    if (parent)
        XDestroyWindow(display, parent);
    XCloseDisplay(display);
}

void HostWindow::destroyParent()
{
    XDestroyWindow(display, parent);
    XSync(display, False);
    // Zeroing parent makes ok() false and keeps the destructor from destroying the window a second
    // time.
    parent = 0;
}

void HostWindow::raise()
{
    XRaiseWindow(display, parent);
    XSync(display, False);
}

void HostWindow::pump(int ms)
{
    // A predicate that never holds makes the loop run for the full ms.
    runLoop.runUntil([] { return false; }, ms);
}

bool HostWindow::runUntil(const std::function<bool()>& done, int limitMs)
{
    return runLoop.runUntil(done, limitMs);
}

void HostWindow::click(int x, int y)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    // XFlush sends the events without waiting; the editor sees them when the host loop is next
    // pumped.
    XFlush(display);
}

void HostWindow::drag(int fromX, int fromY, int toX, int toY, int steps)
{
    XTestFakeMotionEvent(display, DefaultScreen(display), fromX, fromY, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XFlush(display);
    // Pumping after the press lets the editor take the button-down before any motion arrives.
    pump(30);
    for (int i = 1; i <= steps; ++i) {
        // The intermediate points use integer arithmetic. From x 10 to 90 in 8 steps, step 1 lands
        // at 10 + 80 * 1 / 8 = 20, and the last step lands exactly on the target. With steps of 0
        // or less the loop is skipped and the button is released where it was pressed.
        XTestFakeMotionEvent(display, DefaultScreen(display), fromX + (toX - fromX) * i / steps,
                             fromY + (toY - fromY) * i / steps, CurrentTime);
        XFlush(display);
        pump(20);
    }
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
}

void HostWindow::pressKey(unsigned long keysym)
{
    const KeyCode code = XKeysymToKeycode(display, keysym);
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
}

void HostWindow::typeText(const std::string& text)
{
    for (char c : text) {
        const char name[2] = {c, 0};
        // XStringToKeysym takes keysym names, which for letters and digits are the characters
        // themselves. Period, minus and space have named keysyms, so those are set by hand.
        KeySym sym = XStringToKeysym(name);
        if (c == '.')
            sym = XK_period;
        else if (c == '-')
            sym = XK_minus;
        else if (c == ' ')
            sym = XK_space;
        pressKey(sym);
        // The short pump gives the editor a turn at each key before the next one.
        pump(5);
    }
}

Rgb HostWindow::pixel(int x, int y)
{
    Rgb rgb;
    XImage* image = XGetImage(display, parent, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return rgb;
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    // The channel shifts assume the 0xRRGGBB layout of the depth-24 server; a failed read gives
    // black.
    rgb.r = static_cast<int>((value >> 16) & 0xFF);
    rgb.g = static_cast<int>((value >> 8) & 0xFF);
    rgb.b = static_cast<int>(value & 0xFF);
    return rgb;
}

std::vector<uint32_t> HostWindow::capture(int x, int y, int width, int height)
{
    std::vector<uint32_t> pixels;
    XImage* image = XGetImage(display, parent, x, y, static_cast<unsigned>(width),
                              static_cast<unsigned>(height), AllPlanes, ZPixmap);
    if (!image)
        return pixels;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            pixels.push_back(static_cast<uint32_t>(XGetPixel(image, column, row) & 0xFFFFFF));
    XDestroyImage(image);
    return pixels;
}

unsigned long HostWindow::child() const
{
    Window root = 0, parentOf = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &parentOf, &children, &count))
        return 0;
    // XQueryTree lists children from the bottom to the top of the stacking order, so this is the
    // lowest child; the list is freed before returning.
    const Window first = count > 0 ? children[0] : 0;
    if (children)
        XFree(children);
    return first;
}

void HostWindow::childSize(int& width, int& height) const
{
    width = height = 0;
    // XSync first, so the query sees the server after this connection's pending requests; both
    // sizes stay 0 when there is no child.
    XSync(display, False);
    XWindowAttributes attributes;
    if (const Window window = child(); window && XGetWindowAttributes(display, window, &attributes)) {
        width = attributes.width;
        height = attributes.height;
    }
}

} // namespace EditorTest
