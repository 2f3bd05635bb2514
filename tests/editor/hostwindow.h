// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A host's side of an embedded editor on a private X server: the host's own
// X connection with a top-level parent window, a host run loop, and
// synthetic input and pixel reads in window coordinates.

#include "pollrunloop.h"
#include "xvfbserver.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Xlib's own name for its connection (its header defines macros that clash
// with test frameworks, so it is not included here).
typedef struct _XDisplay Display;

namespace EditorTest {

struct Rgb
{
    int r = 0, g = 0, b = 0;
};

class HostWindow
{
public:
    // The process-wide private X server, started on first use; DISPLAY
    // names it, so that editors connect to it.
    static VstguiTestSupport::XvfbServer& server();

    HostWindow(unsigned width, unsigned height);
    ~HostWindow();
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;

    bool ok() const { return display != nullptr && parent != 0; }
    Display* hostDisplay() const { return display; }
    void* parentHandle() const { return reinterpret_cast<void*>(static_cast<uintptr_t>(parent)); }
    VstguiTestSupport::PollRunLoop& loop() { return runLoop; }

    // Runs the loop for a while, or until done.
    void pump(int ms);
    bool runUntil(const std::function<bool()>& done, int limitMs = 10000);

    // Input at window coordinates of the parent (no window manager: the
    // parent sits at the screen's origin).
    void click(int x, int y);
    void drag(int fromX, int fromY, int toX, int toY, int steps = 8);
    void typeText(const std::string& text);
    void pressKey(unsigned long keysym);

    Rgb pixel(int x, int y);
    // The pixels of a rectangle, row by row (0xRRGGBB each).
    std::vector<uint32_t> capture(int x, int y, int width, int height);
    // The first child of the parent (the editor's window), or 0.
    unsigned long child() const;
    void childSize(int& width, int& height) const;
    void destroyParent();
    // Puts the parent above every other window; what was covered of the
    // editor is drawn anew.
    void raise();

private:
    Display* display = nullptr;
    unsigned long parent = 0;
    VstguiTestSupport::PollRunLoop runLoop;
};

} // namespace EditorTest
