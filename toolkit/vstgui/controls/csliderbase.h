// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ccontrol.h"

namespace VSTGUI {

// A control whose handle travels along a straight track. The style says the
// direction and which end is the minimum; the handle's travel is the view's
// length less the handle's and twice the handle offset, so it follows any
// resize of the view or a new handle.
class CSliderBase : public CControl
{
public:
	enum Style : int32
	{
		kHorizontal = 1 << 0,
		kVertical = 1 << 1,
		kLeft = 1 << 2,   // horizontal: minimum at the left
		kRight = 1 << 3,  // horizontal: minimum at the right
		kTop = 1 << 4,    // vertical: minimum at the top
		kBottom = 1 << 5  // vertical: minimum at the bottom
	};
	enum Mode
	{
		kTouchMode = 0,     // only a press on the handle drags it
		kRelativeTouchMode, // a press anywhere drags the handle from where it is
		kFreeClickMode      // a press off the handle moves it there, then drags
	};

	CSliderBase (const CRect& rect, IControlListener* listener, int32 tag);
	CSliderBase (const CSliderBase& other);

	virtual void setStyle (int32 newStyle);
	int32 getStyle () const { return style; }
	bool isVertical () const { return (style & kVertical) != 0; }
	virtual void setSliderMode (Mode newMode) { mode = newMode; }
	Mode getSliderMode () const { return mode; }
	// How much finer a drag gets with the zoom modifier (Shift) held.
	virtual void setZoomFactor (float factor) { zoomFactor = factor > 0.f ? factor : 1.f; }
	float getZoomFactor () const { return zoomFactor; }
	// Space between the track's ends (and sides) and the handle.
	virtual void setOffsetHandle (const CPoint& offset);
	const CPoint& getOffsetHandle () const { return offsetHandle; }

	const CPoint& getHandleSize () const { return handleSize; }
	// Distance the handle travels from minimum to maximum, in points.
	CCoord getHandleTravel () const;
	// Where the handle is drawn for the current value (parent coordinates).
	CRect getHandleRect () const;

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

protected:
	void setHandleSizePrivate (CCoord width, CCoord height);
	// The minimum sits at the far end of the axis (bottom or right).
	bool minimumAtFarEnd () const;
	// Normalized value for a handle whose leading edge is at `position`
	// along the axis (0 = the near end of the travel).
	float normalizedForPosition (CCoord position) const;
	CCoord axisCoordinate (const CPoint& p) const { return isVertical () ? p.y : p.x; }
	CCoord travelStart () const;

	int32 style;
	Mode mode {kFreeClickMode};
	float zoomFactor {10.f};
	CPoint offsetHandle;
	CPoint handleSize;

	// Drag state, from press to release.
	float entryValue {0.f};
	double dragNormalized {0.};
	CPoint lastPoint;
};

} // namespace VSTGUI
