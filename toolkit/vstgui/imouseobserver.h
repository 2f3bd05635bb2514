// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbuttonstate.h"
#include "cpoint.h"

namespace VSTGUI {

class CFrame;
class CView;

// Sees the frame's mouse events before the views do. Answering
// kMouseEventHandled from onMouseDown or onMouseMoved swallows the event.
class IMouseObserver
{
public:
	virtual ~IMouseObserver () noexcept = default;
	virtual void onMouseEntered (CView* view, CFrame* frame) { (void)view, (void)frame; }
	virtual void onMouseExited (CView* view, CFrame* frame) { (void)view, (void)frame; }
	// `where` is in window coordinates.
	virtual CMouseEventResult onMouseMoved (CFrame* frame, const CPoint& where, const CButtonState& buttons)
	{
		(void)frame, (void)where, (void)buttons;
		return kMouseEventNotHandled;
	}
	virtual CMouseEventResult onMouseDown (CFrame* frame, const CPoint& where, const CButtonState& buttons)
	{
		(void)frame, (void)where, (void)buttons;
		return kMouseEventNotHandled;
	}
};

} // namespace VSTGUI
