// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../iplatformframe.h"
#include "../platformtype.h"
#include "cairobitmap.h"
#include "runloopregistry.h"

#include <X11/Xlib.h>
#include <cairo.h>

#include <memory>

namespace VSTGUI {

class CBitmap;

namespace X11 {

// An X11 child window speaking XEmbed, drawn through a cairo back buffer.
// It has its own X connection, whose events the host's run loop delivers.
class Frame : public IPlatformFrame
{
public:
	static std::unique_ptr<IPlatformFrame> create (IPlatformFrameCallback* callback, const CRect& size,
	                                               void* parent, PlatformType parentType,
	                                               IPlatformFrameConfig* config);
	~Frame () noexcept override;

	bool setSize (const CRect& newSize) override;
	bool getSize (CRect& size) const override;
	bool getCurrentMousePosition (CPoint& mousePosition) const override;
	bool getCurrentMouseButtons (CButtonState& buttons) const override;
	bool invalidRect (const CRect& rect) override;
	void redrawNow () override;
	void* getPlatformRepresentation () const override;
	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) override;

private:
	Frame (IPlatformFrameCallback* callback, Display* display, Window window, const CRect& size,
	       Steinberg::Linux::IRunLoop* runLoop);

	void processEvents ();
	void handleEvent (XEvent& event);
	void onTick ();
	CButtonState modifiersFromState (unsigned int state) const;
	void focusWindow (Time time);
	void putPixels (cairo_surface_t* pixels, const CRect& rect);

	IPlatformFrameCallback* callback;
	Display* display;
	Window window;
	CRect size;
	Steinberg::Linux::IRunLoop* runLoop;
	RunLoopHandler* eventHandler {nullptr};
	RunLoopHandler* tickHandler {nullptr};
	cairo_surface_t* windowSurface {nullptr};
	// Set where the window takes the back buffer's pixels as they are.
	GC copyContext {nullptr};
	SharedPointer<CBitmap> backBuffer;
	CRect invalid;
	// Set to false when the frame goes, so an event loop running inside one of
	// its callbacks stops touching it.
	std::shared_ptr<bool> alive;
	Time lastClickTime {0};
	unsigned int lastClickButton {0};
	CPoint lastClickPoint;
};

} // namespace X11
} // namespace VSTGUI
