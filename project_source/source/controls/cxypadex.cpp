// SPDX-License-Identifier: GPL-3.0-or-later
#include "cxypadex.h"

#include "dragmodifiers.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
// NaN maps to 0, and anything else is clamped to [0, 1].
float unit (float v) { return std::isnan (v) ? 0.f : std::clamp (v, 0.f, 1.f); }
} // namespace

CXYPadEx::CXYPadEx (const CRect& rect) : CXYPad (rect) {}

void CXYPadEx::parametersFromValue (float value, float& xNormalized, float& yNormalized)
{
	float x = 0.f;
	float y = 0.f;
	// A non-finite packed value reads as the top-left corner: horizontal 0, vertical 1.
	if (std::isfinite (value))
		calculateXY (value, x, y);
	xNormalized = unit (x);
	// The pad's y runs downward and the parameter runs upward, so y is flipped in both directions.
	yNormalized = 1.f - unit (y);
}

float CXYPadEx::valueFromParameters (float xNormalized, float yNormalized)
{
	return calculateValue (unit (xNormalized), 1.f - unit (yNormalized));
}

CMouseEventResult CXYPadEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!isLeftButtonOnly (buttons))
		return kMouseEventNotHandled;
	const CCoord r = roundRectRadius;
	lastMouseChangePoint = where - CPoint (getViewSize ().left + r / 2., getViewSize ().top + r / 2.);
	entryValue = getValue ();
	// Before the edit opens, so the handle stays where it is.
	onMouseMoved (where, buttons);
	// The edit is opened only if the movement did not already open one.
	if (!isEditing ())
		beginEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CXYPadEx::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	// The base class's result is ignored, so the release is always reported as handled.
	CXYPad::onMouseUp (where, buttons);
	return kMouseEventHandled;
}

} // namespace VSTGUI
