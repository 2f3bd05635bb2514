// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../vstguieditorinterface.h"
#include "ccontrol.h"

namespace VSTGUI {

// A rotary control. Its value sweeps `rangeAngle` from `startAngle`; angles
// are in radians, 0 at 3 o'clock and growing clockwise on screen, so the
// usual knob starts at 3π/4 (lower left) and sweeps 3π/2 through the top to
// the lower right.
//
// Dragging follows the knob mode of the frame's editor: linear (right and up
// increase, 200 points for the whole range, the zoom modifier makes it
// `zoomFactor` times finer), circular (the knob points at the mouse; a sweep
// through the gap between the end stops pins it to the nearer end) or
// relative circular (the knob turns by the angle the mouse turns). Alt
// switches between linear and circular for one drag. A click with the
// default-value modifier (Control) resets to the default value.
class CKnobBase : public CControl
{
public:
	CKnobBase (const CRect& rect, IControlListener* listener, int32 tag, CBitmap* background);
	CKnobBase (const CKnobBase& other);

	virtual void setStartAngle (float radians);
	float getStartAngle () const { return startAngle; }
	virtual void setRangeAngle (float radians);
	float getRangeAngle () const { return rangeAngle; }
	// How much finer a linear drag gets with the zoom modifier held.
	virtual void setZoomFactor (float factor) { zoomFactor = factor; }
	float getZoomFactor () const { return zoomFactor; }
	// Distance of the knob's pointer from its edge, for point conversions.
	virtual void setInsetValue (CCoord inset) { insetValue = inset; }
	CCoord getInsetValue () const { return insetValue; }

	// The knob mode a drag uses: the frame editor's, or linear without one.
	int32 getEffectiveKnobMode () const;

	// Conversions between a point (relative to the view's top-left corner)
	// and a value, through the knob's angles.
	virtual void valueToPoint (CPoint& point) const;
	virtual float valueFromPoint (CPoint& point) const;

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

protected:
	// Angle of a point relative to the view's top-left corner.
	double angleOfPoint (const CPoint& point) const;

	float startAngle;
	float rangeAngle;
	float zoomFactor {1.5f};
	CCoord insetValue {3.};

	// Drag state, from press to release.
	struct Drag
	{
		CPoint firstPoint;
		CPoint lastPoint;
		float entryValue {0.f};   // value at the press
		float startValue {0.f};   // linear: base value; circular: last value
		float range {200.f};      // points for the whole range (linear)
		float coef {0.f};         // value per point (linear)
		double lastAngle {0.};    // relative circular
		int32 mode {kLinearMode};
		CButtonState buttons;
	};
	Drag drag;
};

} // namespace VSTGUI
