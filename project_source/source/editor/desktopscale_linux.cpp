// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopscale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

// A number at the start of text, read the same in every locale; 0 when none.
double leadingNumber(const char* text)
{
    double value = 0.0;
    if (text && std::from_chars(text, text + std::strlen(text), value).ec != std::errc())
        return 0.0;
    return value;
}

double usable(double factor)
{
    return factor > 0.0 && factor <= kLargestContentScale ? factor : 0.0;
}

// "Xft.dpi" of the X resources the desktop set on the display, over the
// 96 dots per inch of an ordinary display.
double xftDpiScale()
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return 0.0;
    double factor = 0.0;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue value{};
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr)
                factor = usable(leadingNumber(value.addr) / 96.0);
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return factor;
}

} // namespace

// The X desktop announces one factor for all its screens. Its resources are
// read only once the editor is placed: the host's window then keeps a client
// on the X server. Before, this short connection could be the server's only
// client, and a server that resets when its last client leaves (as a bare
// Xvfb does) refuses connections for a moment afterwards, the host's own
// among them.
double desktopContentScale(void* parentWindow)
{
    if (const double factor = parentWindow ? xftDpiScale() : 0.0; factor > 0.0)
        return factor;
    // GTK's whole-number factor, set by desktops that scale by 2 or 3.
    if (const double factor = usable(leadingNumber(std::getenv("GDK_SCALE"))); factor > 0.0)
        return factor;
    return 1.0;
}
