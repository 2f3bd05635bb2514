// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/editor_window_linux.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace vst3host {

using namespace Steinberg;

namespace {

// XEMBED messages (freedesktop.org XEmbed protocol, version 0).
constexpr long kXEmbedEmbeddedNotify = 0;
constexpr long kXEmbedWindowActivate = 1;
constexpr long kXEmbedWindowDeactivate = 2;
constexpr long kXEmbedRequestFocus = 3;
constexpr long kXEmbedFocusIn = 4;
constexpr long kXEmbedFocusOut = 5;
constexpr long kXEmbedFocusCurrent = 0;
// The flags bit of _XEMBED_INFO with which the child asks to be mapped.
constexpr unsigned long kXEmbedMapped = 1;
constexpr long kXEmbedVersion = 0;

// The largest side clampSide lets through.
constexpr int kLargestSide = 32767;

// Connections of the host's windows: X errors on them (a request on a child
// window that has just gone) are expected and ignored. Xlib has one error
// handler per process; plug-ins that install theirs after ours pass ours the
// errors of other connections.
std::mutex ownDisplaysLock;
// Guarded by ownDisplaysLock; each open window adds its display and removes it on close.
std::vector<Display*> ownDisplays;

// Returns 0 in every case, so no X error ends the process; errors on the host's own connections
// are dropped silently.
int hostErrorHandler (Display* display, XErrorEvent* event)
{
    {
        std::lock_guard<std::mutex> lock (ownDisplaysLock);
        if (std::find (ownDisplays.begin (), ownDisplays.end (), display) != ownDisplays.end ())
            return 0;
    }
    // Xlib's default handler would end the process.
    std::fprintf (stderr, "vst3host: X error %d (request %d.%d) on a connection of the plug-in\n",
                  event->error_code, event->request_code, event->minor_code);
    return 0;
}

// Called before the window is created, so errors during creation are already ignored.
void adoptDisplay (Display* display)
{
    std::lock_guard<std::mutex> lock (ownDisplaysLock);
    ownDisplays.push_back (display);
    // Set again for every window: a plug-in that installed its own handler
    // may have been unloaded since.
    XSetErrorHandler (hostErrorHandler);
}

// Removes every entry for the display; close calls it before XCloseDisplay.
void releaseDisplay (Display* display)
{
    std::lock_guard<std::mutex> lock (ownDisplaysLock);
    ownDisplays.erase (std::remove (ownDisplays.begin (), ownDisplays.end (), display), ownDisplays.end ());
}

// For example 0 becomes 1 and 40000 becomes 32767.
int clampSide (int side)
{
    return std::clamp (side, 1, kLargestSide);
}

} // namespace

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// Registered with the run loop and kept alive by its reference count, so it can outlive its
// window; detach turns a late onFDIsSet into nothing.
class EditorWindow::EventHandler final : public Linux::IEventHandler
{
public:
    explicit EventHandler (EditorWindow* window) : window_ (window) {}
    void detach () { window_ = nullptr; }

    // The run loop calls this when the display connection's descriptor is readable.
    void PLUGIN_API onFDIsSet (Linux::FileDescriptor) override
    {
        if (window_)
            window_->processEvents ();
    }
    tresult PLUGIN_API queryInterface (const TUID queried, void** obj) override
    {
        if (!obj)
            return kInvalidArgument;
        if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, Linux::IEventHandler_iid))
        {
            addRef ();
            *obj = static_cast<Linux::IEventHandler*> (this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef () override { return ++references_; }
    // Deletes itself when the last reference goes.
    uint32 PLUGIN_API release () override
    {
        uint32 left = --references_;
        if (left == 0)
            delete this;
        return left;
    }

private:
    EditorWindow* window_;
    std::atomic<uint32> references_ {1};
};
#pragma GCC diagnostic pop

EditorWindow::EditorWindow () = default;

EditorWindow::~EditorWindow ()
{
    close ();
}

// Closes any earlier window first; each window opens its own display connection.
bool EditorWindow::open (const std::string& displayName, const std::string& title, int width, int height,
                         Linux::IRunLoop& loop, std::string& error)
{
    close ();
    // An empty name passes null, so Xlib uses $DISPLAY.
    Display* display = XOpenDisplay (displayName.empty () ? nullptr : displayName.c_str ());
    if (!display)
    {
        error = "cannot open the X display \"" + std::string (XDisplayName (displayName.empty () ? nullptr : displayName.c_str ())) +
                "\"";
        return false;
    }
    adoptDisplay (display);
    display_ = display;
    width_ = clampSide (width);
    height_ = clampSide (height);
    closeRequested_ = false;
    mapped_ = false;
    focused_ = false;
    child_ = 0;
    pendingSizes_.clear ();

    const int screen = DefaultScreen (display);
    XSetWindowAttributes attributes {};
    attributes.background_pixel = BlackPixel (display, screen);
    // Structure events report the window's own map and size, substructure events the plug-in's
    // child window, and focus and key events feed XEMBED.
    attributes.event_mask = StructureNotifyMask | SubstructureNotifyMask | FocusChangeMask | KeyPressMask |
                            KeyReleaseMask | ExposureMask;
    window_ = XCreateWindow (display, RootWindow (display, screen), 0, 0, static_cast<unsigned> (width_),
                             static_cast<unsigned> (height_), 0, CopyFromParent, InputOutput, CopyFromParent,
                             CWBackPixel | CWEventMask, &attributes);

    atomXEmbed_ = XInternAtom (display, "_XEMBED", False);
    atomXEmbedInfo_ = XInternAtom (display, "_XEMBED_INFO", False);
    atomProtocols_ = XInternAtom (display, "WM_PROTOCOLS", False);
    atomDeleteWindow_ = XInternAtom (display, "WM_DELETE_WINDOW", False);
    Atom deleteWindow = atomDeleteWindow_;
    // With WM_DELETE_WINDOW the window manager sends a ClientMessage for the close button, which
    // sets closeRequested_.
    XSetWMProtocols (display, window_, &deleteWindow, 1);
    XStoreName (display, window_, title.c_str ());
    XChangeProperty (display, window_, XInternAtom (display, "_NET_WM_NAME", False),
                     XInternAtom (display, "UTF8_STRING", False), 8, PropModeReplace,
                     reinterpret_cast<const unsigned char*> (title.data ()), static_cast<int> (title.size ()));
    XClassHint classHint {const_cast<char*> ("vst3host"), const_cast<char*> ("vst3host")};
    XSetClassHint (display, window_, &classHint);
    // The hints are set before the map, so the window manager sees them from the start.
    applySizeHints ();
    XMapWindow (display, window_);
    XSync (display, False);

    loop_ = &loop;
    loop_->addRef ();
    // The window owns the handler's first reference and releases it in close.
    handler_ = new EventHandler (this);
    loop_->registerEventHandler (handler_, ConnectionNumber (display));
    // XSync may already have moved events into Xlib's queue, where the descriptor no longer
    // signals them, so they are handled now.
    processEvents ();
    return true;
}

void EditorWindow::close ()
{
    if (!display_)
        return;
    if (loop_)
    {
        // Detached before unregistering, so a callback still underway finds no window.
        handler_->detach ();
        loop_->unregisterEventHandler (handler_);
        handler_->release ();
        handler_ = nullptr;
        loop_->release ();
        loop_ = nullptr;
    }
    XDestroyWindow (display_, window_);
    // Synced before the display leaves ownDisplays, so errors from the destroy are still ignored.
    XSync (display_, False);
    releaseDisplay (display_);
    XCloseDisplay (display_);
    display_ = nullptr;
    window_ = 0;
    child_ = 0;
    mapped_ = false;
    focused_ = false;
}

// A fixed window gets its current size as both minimum and maximum; a resizable one gets a 1 x 1
// minimum and no maximum.
void EditorWindow::applySizeHints ()
{
    XSizeHints* hints = XAllocSizeHints ();
    if (!hints)
        return;
    hints->flags = PMinSize;
    hints->min_width = resizable_ ? 1 : width_;
    hints->min_height = resizable_ ? 1 : height_;
    if (!resizable_)
    {
        hints->flags |= PMaxSize;
        hints->max_width = width_;
        hints->max_height = height_;
    }
    XSetWMNormalHints (display_, window_, hints);
    XFree (hints);
}

void EditorWindow::resize (int width, int height)
{
    if (!display_)
        return;
    width_ = clampSide (width);
    height_ = clampSide (height);
    // The size is queued so the ConfigureNotify it causes is not taken for a user resize.
    pendingSizes_.emplace_back (width_, height_);
    applySizeHints ();
    XResizeWindow (display_, window_, static_cast<unsigned> (width_), static_cast<unsigned> (height_));
    XFlush (display_);
}

void EditorWindow::setResizable (bool resizable)
{
    // Stored even before open; open applies it through applySizeHints.
    resizable_ = resizable;
    if (display_)
    {
        applySizeHints ();
        XFlush (display_);
    }
}

void EditorWindow::sync ()
{
    if (!display_)
        return;
    XSync (display_, False);
    processEvents ();
}

void EditorWindow::processEvents ()
{
    // display_ is checked on each pass because handling an event can run callbacks.
    while (display_ && XPending (display_) > 0)
    {
        XEvent event;
        XNextEvent (display_, &event);
        handleEvent (&event);
    }
}

void EditorWindow::handleEvent (void* xevent)
{
    XEvent& event = *static_cast<XEvent*> (xevent);
    switch (event.type)
    {
        case MapNotify:
            if (event.xmap.window == window_)
            {
                // mapped_ is what EditorHost::open waits for.
                mapped_ = true;
                // Without a window manager nobody else gives the window the focus.
                XSetInputFocus (display_, window_, RevertToParent, CurrentTime);
            }
            break;
        case UnmapNotify:
            if (event.xunmap.window == window_)
                mapped_ = false;
            break;
        // A requested size that arrives clears it and every older request: after resize (500, 300)
        // and resize (600, 400), a 500 x 300 notice removes one and 600 x 400 the other. An
        // unmatched size while requests are pending, or the current size again, is ignored; any
        // other size counts as the user's.
        case ConfigureNotify:
        {
            if (event.xconfigure.window != window_)
                break;
            const std::pair<int, int> size (event.xconfigure.width, event.xconfigure.height);
            auto own = std::find (pendingSizes_.begin (), pendingSizes_.end (), size);
            if (own != pendingSizes_.end ())
            {
                pendingSizes_.erase (pendingSizes_.begin (), own + 1);
                break;
            }
            if (!pendingSizes_.empty () || size == std::make_pair (width_, height_))
                break;
            width_ = size.first;
            height_ = size.second;
            if (onResizedByUser)
                onResizedByUser (width_, height_);
            break;
        }
        case CreateNotify:
            // A child made directly in the window, or moved into it, becomes the embedded client.
            if (event.xcreatewindow.parent == window_)
                embed (event.xcreatewindow.window);
            break;
        case ReparentNotify:
            if (event.xreparent.parent == window_)
                embed (event.xreparent.window);
            else if (event.xreparent.window == child_)
                child_ = 0;
            break;
        case DestroyNotify:
            if (event.xdestroywindow.window == child_)
                child_ = 0;
            break;
        case PropertyNotify:
            // The child's _XEMBED_INFO decides whether it is mapped.
            if (event.xproperty.window == child_ && event.xproperty.atom == atomXEmbedInfo_)
                updateChildMapping ();
            break;
        case ClientMessage:
            if (event.xclient.message_type == atomProtocols_ &&
                static_cast<unsigned long> (event.xclient.data.l[0]) == atomDeleteWindow_)
                closeRequested_ = true;
            else if (event.xclient.message_type == atomXEmbed_ && event.xclient.data.l[1] == kXEmbedRequestFocus)
                XSetInputFocus (display_, window_, RevertToParent, CurrentTime);
            break;
        case FocusIn:
            // NotifyInferior and NotifyPointer are skipped so focus moving between the window and
            // its child does not deactivate the editor.
            if (event.xfocus.window == window_ && event.xfocus.detail != NotifyInferior &&
                event.xfocus.detail != NotifyPointer)
                setFocused (true);
            break;
        case FocusOut:
            // Focus that moves into the child stays within the editor.
            if (event.xfocus.window == window_ && event.xfocus.detail != NotifyInferior &&
                event.xfocus.detail != NotifyPointer)
                setFocused (false);
            break;
        case KeyPress:
        case KeyRelease:
            // As an XEMBED embedder does: keys the window gets go on to the child.
            if (child_ && event.xkey.window == window_)
            {
                // The copy goes to the child with no subwindow, as if the child had the key focus.
                XEvent forwarded = event;
                forwarded.xkey.window = child_;
                forwarded.xkey.subwindow = None;
                XSendEvent (display_, child_, False, NoEventMask, &forwarded);
                XFlush (display_);
            }
            break;
        default: break;
    }
}

void EditorWindow::embed (unsigned long child)
{
    // The same child twice is embedded once.
    if (child == child_)
        return;
    child_ = child;
    // Property events from the child report changes to its _XEMBED_INFO.
    XSelectInput (display_, child_, PropertyChangeMask);
    // EMBEDDED_NOTIFY names this window as the embedder and gives the protocol version.
    sendXEmbed (kXEmbedEmbeddedNotify, 0, static_cast<long> (window_), kXEmbedVersion);
    updateChildMapping ();
    // A child that arrives while the window has focus is activated and given focus at once.
    if (focused_)
    {
        sendXEmbed (kXEmbedWindowActivate);
        sendXEmbed (kXEmbedFocusIn, kXEmbedFocusCurrent);
    }
    XFlush (display_);
}

void EditorWindow::updateChildMapping ()
{
    if (!child_)
        return;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    // Reads two 32-bit items, the version and the flags; Xlib hands format-32 data back as an
    // array of long.
    if (XGetWindowProperty (display_, child_, atomXEmbedInfo_, 0, 2, False, atomXEmbedInfo_, &type, &format,
                            &count, &remaining, &data) != Success)
        return;
    // A missing or short property leaves the child's mapping as it is.
    if (data && format == 32 && count >= 2)
    {
        const auto* info = reinterpret_cast<const unsigned long*> (data);
        if (info[1] & kXEmbedMapped)
            XMapWindow (display_, child_);
        else
            XUnmapWindow (display_, child_);
    }
    if (data)
        XFree (data);
    XFlush (display_);
}

// Message time in l[0], then message, detail and two data words; nothing is sent without a child.
void EditorWindow::sendXEmbed (long message, long detail, long data1, long data2)
{
    if (!child_)
        return;
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = child_;
    event.xclient.message_type = atomXEmbed_;
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = message;
    event.xclient.data.l[2] = detail;
    event.xclient.data.l[3] = data1;
    event.xclient.data.l[4] = data2;
    XSendEvent (display_, child_, False, NoEventMask, &event);
}

void EditorWindow::setFocused (bool focused)
{
    // Only a change sends messages: activate then focus in, or focus out then deactivate.
    if (focused == focused_)
        return;
    focused_ = focused;
    if (focused)
    {
        sendXEmbed (kXEmbedWindowActivate);
        sendXEmbed (kXEmbedFocusIn, kXEmbedFocusCurrent);
    }
    else
    {
        sendXEmbed (kXEmbedFocusOut);
        sendXEmbed (kXEmbedWindowDeactivate);
    }
    XFlush (display_);
    // The callback runs after the flush; EditorHost turns it into the view's onFocus.
    if (onFocusChanged)
        onFocusChanged (focused);
}

bool EditorWindow::capture (Image& image, std::string& error)
{
    if (!display_)
    {
        error = "the window is not open";
        return false;
    }
    // Synced so the attributes and pixels reflect every request already made.
    XSync (display_, False);
    XWindowAttributes attributes {};
    if (!XGetWindowAttributes (display_, window_, &attributes) || attributes.map_state != IsViewable)
    {
        error = "the window is not on the screen";
        return false;
    }
    int x = 0, y = 0;
    Window unused = 0;
    XTranslateCoordinates (display_, window_, attributes.root, 0, 0, &x, &y, &unused);
    const int screenWidth = WidthOfScreen (attributes.screen);
    const int screenHeight = HeightOfScreen (attributes.screen);
    // XGetImage on a window needs it viewable and wholly on the screen, so anything else is
    // refused with its sizes.
    if (x < 0 || y < 0 || x + attributes.width > screenWidth || y + attributes.height > screenHeight)
    {
        error = "the window (" + std::to_string (attributes.width) + " x " + std::to_string (attributes.height) +
                " at " + std::to_string (x) + ", " + std::to_string (y) + ") does not fit on the screen (" +
                std::to_string (screenWidth) + " x " + std::to_string (screenHeight) + ")";
        return false;
    }
    XImage* shot = XGetImage (display_, window_, 0, 0, static_cast<unsigned> (attributes.width),
                              static_cast<unsigned> (attributes.height), AllPlanes, ZPixmap);
    if (!shot)
    {
        error = "the X server gave no image of the window";
        return false;
    }
    // Each channel scaled from its mask to 8 bits.
    auto channel = [] (unsigned long pixel, unsigned long mask) -> uint32_t {
        if (!mask)
            return 0;
        int shift = 0;
        while (!((mask >> shift) & 1))
            ++shift;
        const unsigned long max = mask >> shift;
        return static_cast<uint32_t> (((pixel & mask) >> shift) * 255 / max);
    };
    image.width = attributes.width;
    image.height = attributes.height;
    // Row-major pixels as 0xRRGGBB, starting from zero.
    image.pixels.assign (static_cast<size_t> (image.width) * static_cast<size_t> (image.height), 0);
    for (int row = 0; row < image.height; ++row)
        for (int column = 0; column < image.width; ++column)
        {
            const unsigned long pixel = XGetPixel (shot, column, row);
            image.pixels[static_cast<size_t> (row) * static_cast<size_t> (image.width) + static_cast<size_t> (column)] =
                channel (pixel, shot->red_mask) << 16 | channel (pixel, shot->green_mask) << 8 |
                channel (pixel, shot->blue_mask);
        }
    // The image is freed on the success path after its pixels are copied.
    XDestroyImage (shot);
    return true;
}

} // namespace vst3host
