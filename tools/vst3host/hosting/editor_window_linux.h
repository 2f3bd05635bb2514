// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/gui/iplugview.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct _XDisplay;

namespace vst3host {

// Pixels as 0xRRGGBB, row by row.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t at (int x, int y) const { return pixels[static_cast<size_t> (y) * static_cast<size_t> (width) + static_cast<size_t> (x)]; }
};

// A top-level X11 window that embeds one plug-in view (platform type
// "X11EmbedWindowID": the plug-in makes a child window in it). It has its
// own connection to the X server, handled on the host's run loop, and gives
// the child the XEMBED basics an embedder provides: the embedded notice,
// window activation and focus messages, mapping as the child's _XEMBED_INFO
// asks, and keys that reach the top-level window forwarded to the child.
// X errors on its connection (a child that went away) are ignored.
class EditorWindow
{
public:
    EditorWindow ();
    ~EditorWindow ();
    EditorWindow (const EditorWindow&) = delete;
    EditorWindow& operator= (const EditorWindow&) = delete;

    // Connects (an empty display name means $DISPLAY), creates and maps the
    // window. False with a reason in error.
    bool open (const std::string& displayName, const std::string& title, int width, int height,
               Steinberg::Linux::IRunLoop& loop, std::string& error);
    // Stops handling events, destroys the window and disconnects.
    void close ();
    bool isOpen () const { return display_ != nullptr; }

    _XDisplay* display () const { return display_; }
    unsigned long window () const { return window_; }
    // The window as IPlugView::attached takes it.
    void* parentHandle () const { return reinterpret_cast<void*> (static_cast<uintptr_t> (window_)); }
    int width () const { return width_; }
    int height () const { return height_; }
    // Mapped on the screen (a window manager may take a moment).
    bool isMapped () const { return mapped_; }
    // The plug-in's child window, 0 until it made one.
    unsigned long embeddedChild () const { return child_; }
    // The user asked to close the window (the window manager's close button).
    bool closeRequested () const { return closeRequested_; }

    void resize (int width, int height);
    // Whether the window manager lets the user resize the window.
    void setResizable (bool resizable);

    // The window manager or the user gave the window a new size.
    std::function<void (int width, int height)> onResizedByUser;
    // The window gained or lost the keyboard focus.
    std::function<void (bool focused)> onFocusChanged;

    // The window's contents, the embedded view included. The window must be
    // mapped and lie wholly on the screen.
    bool capture (Image& image, std::string& error);

    // Sends what is buffered and waits until the server has handled it.
    void sync ();
    // Handles this connection's pending events (the run loop calls it).
    void processEvents ();

private:
    class EventHandler;
    void handleEvent (void* event);
    void embed (unsigned long child);
    void updateChildMapping ();
    void sendXEmbed (long message, long detail = 0, long data1 = 0, long data2 = 0);
    void setFocused (bool focused);
    void applySizeHints ();

    _XDisplay* display_ = nullptr;
    unsigned long window_ = 0;
    unsigned long child_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool mapped_ = false;
    bool focused_ = false;
    bool resizable_ = false;
    bool closeRequested_ = false;
    std::vector<std::pair<int, int>> pendingSizes_; // own resizes the server has not confirmed yet
    Steinberg::Linux::IRunLoop* loop_ = nullptr;
    EventHandler* handler_ = nullptr;
    unsigned long atomXEmbed_ = 0, atomXEmbedInfo_ = 0, atomProtocols_ = 0, atomDeleteWindow_ = 0;
};

} // namespace vst3host
