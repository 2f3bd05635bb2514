// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/controls/canimknob.h"

namespace VSTGUI {

// A film-strip knob with a switch mode, which snaps the value to a number of
// steps, and a drag of its own: linear (right and up increase; 200 points
// for the whole range, Shift makes it the zoom factor finer, pressing or
// releasing Shift mid-drag changes only the rate) or circular (the knob
// points at the mouse; a sweep through the gap pins it to the nearer end).
// The frame's knob mode picks one; Alt (or Super) picks the other for one
// drag. A click with Control alone resets to the default value.
class CAnimKnobEx : public CAnimKnob
{
public:
	CAnimKnobEx (const CRect& rect, IControlListener* listener, int32 tag, int32 subPixmaps,
	             CCoord heightOfOneImage, CBitmap* background, const CPoint& offset, bool switchMode);
	CAnimKnobEx (const CAnimKnobEx& other);

	bool isSwitch () const { return switchMode; }
	// Steps above zero for a switch knob: a parameter with the values 0 to 3
	// has 3. Values that are not a positive number are ignored.
	void setSwitchSteps (float steps);
	float getSwitchSteps () const { return switchSteps; }
	// The value a switch knob snaps `value` to (the value itself otherwise).
	float snapped (float value) const;

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool checkDefaultValue (CButtonState button) override;
	CLASS_METHODS (CAnimKnobEx, CAnimKnob)

	static constexpr float kDragRange = 200.f;

protected:
	// Points relative to the view's top-left corner, as the point-to-value
	// conversion wants them.
	CPoint toLocal (const CPoint& where) const;
	void applyDragRate (const CButtonState& buttons);

	bool switchMode;
	float switchSteps {1.f};

	CPoint dragStartPoint;
	CPoint lastDragPoint;
	float circularStartValue {0.f};
	float linearBaseValue {0.f};
	float dragRange {0.f};
	float valuePerPoint {0.f};
	CButtonState dragButtons;
	bool linearDrag {false};
	float pressValue {0.f};
};

} // namespace VSTGUI
