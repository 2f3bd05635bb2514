// SPDX-License-Identifier: GPL-3.0-or-later
#include "cxypad.h"

#include <cmath>

namespace VSTGUI {

namespace {
float clampUnit (float v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }
} // namespace

CXYPad::CXYPad (const CRect& rect) : CParamDisplay (rect)
{
	setWantsFocus (false);
}

CXYPad::CXYPad (const CXYPad& other) = default;

float CXYPad::calculateValue (float x, float y)
{
	// x is rounded to the nearest thousandth: 0.4567 gives floor(456.7 + 0.5) = 457, so 0.457.
	x = std::floor (clampUnit (x) * 1000.f + 0.5f) * 0.001f;
	// y also gets a resolution of 1/1000 but is scaled into the seventh decimal place: y = 0.25
	// gives 250 × 0.0000001 = 0.000025, so (0.4567, 0.25) packs to 0.457025.
	y = std::floor (clampUnit (y) * 1000.f + 0.5f) * 0.0000001f;
	return x + y;
}

void CXYPad::calculateXY (float value, float& x, float& y)
{
	// The y part adds at most 0.0001, which is 0.1 after scaling by 1000, so it never rounds x up:
	// 0.457025 × 1000 + 0.5 floors to 457, giving x = 0.457.
	x = std::floor (value * 1000.f + 0.5f) * 0.001f;
	// The rest, 0.000025, times 10^7 is 250, which gives y = 0.25.
	y = std::floor ((value - x) * 10000000.f + 0.5f) * 0.001f;
}

void CXYPad::draw (CDrawContext* context)
{
	drawBack (context);
	float x, y;
	calculateXY (getValue (), x, y);
	const CRect& r = getViewSize ();
	const CCoord diameter = roundRectRadius;
	// The handle centre moves over the width less one diameter, so the disc never leaves the pad:
	// with width 100, diameter 10 and x = 0.5, cx is left + 5 + 45.
	const CCoord cx = r.left + diameter / 2. + x * (r.getWidth () - diameter);
	const CCoord cy = r.top + diameter / 2. + y * (r.getHeight () - diameter);
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	context->setFillColor (fontColor);
	context->setFrameColor (frameColor);
	context->setLineWidth (1.);
	CRect handle (cx - diameter / 2., cy - diameter / 2., cx + diameter / 2., cy + diameter / 2.);
	context->drawEllipse (handle, kDrawFilledAndStroked);
	// Drawing clears the dirty flag.
	setDirty (false);
}

void CXYPad::setCoordinates (float x, float y)
{
	const float old = getValue ();
	// The listener hears only of real changes, and the view is redrawn only if setting the value
	// marked it dirty.
	setValue (calculateValue (x, y));
	if (getValue () != old)
		valueChanged ();
	if (isDirty ())
		invalid ();
}

CMouseEventResult CXYPad::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	const CCoord r = roundRectRadius;
	lastMouseChangePoint = where - CPoint (getViewSize ().left + r / 2., getViewSize ().top + r / 2.);
	// Kept so that onMouseCancel can put the value back.
	entryValue = getValue ();
	// beginEdit has to come first, since onMouseMoved ignores moves unless an edit is in progress.
	beginEdit ();
	// The handle jumps to the pointer.
	return onMouseMoved (where, buttons);
}

CMouseEventResult CXYPad::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing () || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// With the option set, leaving the pad ends the edit and keeps the value last reached.
	if (stopTrackingOnMouseExit && !getViewSize ().pointInside (where))
	{
		endEdit ();
		return kMouseMoveEventHandledButDontNeedMoreEvents;
	}
	const CRect& rect = getViewSize ();
	const CCoord r = roundRectRadius;
	const CCoord width = rect.getWidth () - r;
	const CCoord height = rect.getHeight () - r;
	// Maps the pointer onto the handle's range: left 0, r 10, width 110 and where.x 60 give (60 -
	// 5) / 100 = 0.55. A pad no wider than the handle pins the coordinate to 0 and never divides
	// by zero.
	const float x = width > 0. ? clampUnit (static_cast<float> ((where.x - rect.left - r / 2.) / width)) : 0.f;
	const float y = height > 0. ? clampUnit (static_cast<float> ((where.y - rect.top - r / 2.) / height)) : 0.f;
	setCoordinates (x, y);
	return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseUp (CPoint&, const CButtonState&)
{
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CXYPad::onMouseCancel ()
{
	if (isEditing ())
	{
		// A cancelled drag restores the value from the press, and tells the listener only if that
		// value differs from the current one.
		if (getValue () != entryValue)
		{
			setValue (entryValue);
			valueChanged ();
			invalid ();
		}
		endEdit ();
	}
	return kMouseEventHandled;
}

bool CXYPad::onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance, const CButtonState& buttons)
{
	// The wheel moves the handle along its axis (up moves it up).
	float x, y;
	calculateXY (getValue (), x, y);
	float step = wheelInc;
	// The zoom modifier makes the step ten times finer.
	if (buttons & kZoomModifier)
		step *= 0.1f;
	if (axis == kMouseWheelAxisX)
		x = clampUnit (x + distance * step);
	else
		y = clampUnit (y - distance * step);
	// Each wheel step is a complete edit of its own, and the wheel counts as used even when the
	// handle is already at the edge.
	beginEdit ();
	setCoordinates (x, y);
	endEdit ();
	return true;
}

} // namespace VSTGUI
