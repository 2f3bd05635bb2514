// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cparamdisplay.h"

namespace VSTGUI {

// A pad whose handle the user drags in two dimensions. Its one value packs
// both coordinates, each in [0, 1] at a resolution of 1/1000 (x in the
// thousandths, y below them, measured downward from the top edge):
// value = round(x·1000)·0.001 + round(y·1000)·0.0000001.
// The handle is a disc of the round-rect radius's diameter; the background
// is the display's.
class CXYPad : public CParamDisplay
{
public:
	explicit CXYPad (const CRect& rect);
	CXYPad (const CXYPad& other);

	static float calculateValue (float x, float y);
	static void calculateXY (float value, float& x, float& y);

	// Leaving the pad with the mouse ends the drag.
	void setStopTrackingOnMouseExit (bool state) { stopTrackingOnMouseExit = state; }
	bool getStopTrackingOnMouseExit () const { return stopTrackingOnMouseExit; }

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	CLASS_METHODS (CXYPad, CParamDisplay)

protected:
	// Sets the packed value and tells the listener when it changed.
	void setCoordinates (float x, float y);

	// The press point relative to the handle's range origin (top-left
	// corner plus half the handle).
	CPoint lastMouseChangePoint;
	float entryValue {0.f};
	bool stopTrackingOnMouseExit {false};
};

} // namespace VSTGUI
