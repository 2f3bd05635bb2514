// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cbuttonstate.h"
#include "../crect.h"
#include "../vstkeycode.h"
#include "iplatformtimer.h"

#include <memory>

namespace VSTGUI {

class CDrawContext;

// What a native window reports to its frame. Coordinates are window pixels.
class IPlatformFrameCallback
{
public:
	virtual ~IPlatformFrameCallback () noexcept = default;
	// Draw the given window region into the context (cleared beforehand).
	virtual void platformDrawRect (CDrawContext* context, const CRect& rect) = 0;
	virtual CMouseEventResult platformOnMouseDown (CPoint& where, const CButtonState& buttons) = 0;
	virtual CMouseEventResult platformOnMouseMoved (CPoint& where, const CButtonState& buttons) = 0;
	virtual CMouseEventResult platformOnMouseUp (CPoint& where, const CButtonState& buttons) = 0;
	virtual CMouseEventResult platformOnMouseExited (CPoint& where, const CButtonState& buttons) = 0;
	virtual bool platformOnMouseWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	                                   const CButtonState& buttons) = 0;
	// Answer true when the key was used.
	virtual bool platformOnKeyDown (VstKeyCode& key) = 0;
	virtual bool platformOnKeyUp (VstKeyCode& key) = 0;
	virtual void platformOnActivate (bool state) = 0;
	// Called regularly (about 60 times a second) while the window is open.
	virtual void platformOnIdle () = 0;
};

// A native window that shows a frame.
class IPlatformFrame
{
public:
	virtual ~IPlatformFrame () noexcept = default;
	virtual bool setSize (const CRect& newSize) = 0;
	virtual bool getSize (CRect& size) const = 0;
	virtual bool getCurrentMousePosition (CPoint& mousePosition) const = 0;
	virtual bool getCurrentMouseButtons (CButtonState& buttons) const = 0;
	// Marks a window region for redrawing; it is drawn soon, on the
	// user-interface thread.
	virtual bool invalidRect (const CRect& rect) = 0;
	// Draws the regions marked so far now.
	virtual void redrawNow () = 0;
	// Native handle (the X11 window id on Linux, the HWND on Windows).
	virtual void* getPlatformRepresentation () const = 0;
	// A timer on the event loop this window's events come from, for views
	// in it; null where timers have only the one module-wide loop.
	virtual std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback)
	{
		(void)callback;
		return nullptr;
	}
};

} // namespace VSTGUI
