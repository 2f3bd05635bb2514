// SPDX-License-Identifier: GPL-3.0-or-later
#include "canimknobex.h"

#include "dragmodifiers.h"
#include "filmstrip.h"

#include "vstgui/cdrawcontext.h"

#include <cmath>

namespace VSTGUI {

// The switch mode is fixed here; the step count starts at 1 and changes only through
// setSwitchSteps.
CAnimKnobEx::CAnimKnobEx (const CRect& rect, IControlListener* controlListener, int32 controlTag, int32 frames,
                          CCoord frameHeight, CBitmap* backgroundBitmap, const CPoint& offset, bool isSwitchKnob)
: CAnimKnob (rect, controlListener, controlTag, frames, frameHeight, backgroundBitmap, offset)
, switchMode (isSwitchKnob)
{
}

CAnimKnobEx::CAnimKnobEx (const CAnimKnobEx& other) = default;

void CAnimKnobEx::setSwitchSteps (float steps)
{
	// Zero, negative, NaN and infinite step counts keep the previous count, but the knob is still
	// marked dirty either way.
	if (steps > 0.f && std::isfinite (steps))
		switchSteps = steps;
	setDirty (true);
}

float CAnimKnobEx::snapped (float v) const
{
	if (!switchMode || !std::isfinite (v))
		return v;
	// Truncation rounds toward zero, so the top step needs the full value: with 3 steps, 0.9 gives
	// trunc(2.7) / 3 = 2/3, and only 1.0 gives 1.
	return std::trunc (switchSteps * v) / switchSteps;
}

void CAnimKnobEx::draw (CDrawContext* context)
{
	if (auto* bitmap = getDrawBackground ())
	{
		// The snapped value is kept, without telling anybody.
		value = snapped (value);
		// An inverted strip counts its frames from the other end.
		const double position = inverseBitmap ? 1. - value : value;
		CCoord y = 0.;
		// A negative value or a zero frame height leaves the strip at its first frame.
		if (value >= 0.f && heightOfOneImage > 0.)
			y = heightOfOneImage * FilmStrip::frameIndex (position, getFrameCount (), heightOfOneImage, bitmap);
		context->drawBitmap (bitmap, getViewSize (), CPoint (backOffset.x, backOffset.y + y), 1.f);
	}
	// The dirty flag is cleared even when there is no bitmap to draw.
	setDirty (false);
}

bool CAnimKnobEx::checkDefaultValue (CButtonState button)
{
	// Only a left click whose modifiers are exactly the default-value modifier resets the value.
	if (!isLeftButtonOnly (button) || button.getModifierState () != kDefaultValueModifier)
		return false;
	if (getDefaultValue () != getValue ())
	{
		beginEdit ();
		setValue (getDefaultValue ());
		valueChanged ();
		endEdit ();
		if (isDirty ())
			invalid ();
	}
	// The click is consumed even when the value is already the default, so no drag starts.
	return true;
}

CPoint CAnimKnobEx::toLocal (const CPoint& where) const
{
	return CPoint (where.x - getViewSize ().left, where.y - getViewSize ().top);
}

void CAnimKnobEx::applyDragRate (const CButtonState& buttons)
{
	// With a range of 1, the 200 points give 0.005 per point; holding the zoom modifier multiplies
	// the points by the zoom factor, which makes the drag finer.
	dragRange = kDragRange;
	if (buttons & kZoomModifier)
		dragRange *= getZoomFactor ();
	valuePerPoint = getRange () / dragRange;
}

CMouseEventResult CAnimKnobEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!isLeftButtonOnly (buttons))
		return kMouseEventNotHandled;
	// The reset brackets its own edit; a drag starts only without it.
	if (checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	// The edit stays open until mouse-up or cancel, and onMouseMoved ignores movement while no
	// edit is open.
	beginEdit ();

	pressValue = getValue ();
	dragStartPoint = where;
	lastDragPoint = where;
	circularStartValue = getValue ();
	linearBaseValue = getValue ();
	dragButtons = buttons;
	const bool frameIsLinear = getEffectiveKnobMode () == kLinearMode;
	const bool otherMode = (buttons & kDragModeModifiers) != 0;
	// A linear drag happens when exactly one of these holds: either the frame is in linear mode or
	// the mode modifier is held.
	linearDrag = frameIsLinear != otherMode;
	if (linearDrag)
		applyDragRate (buttons);
	else
	{
		CPoint local = toLocal (where);
		circularStartValue = valueFromPoint (local);
	}
	return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	// Repeated events at the same point change nothing.
	if (where == lastDragPoint)
		return kMouseEventHandled;
	lastDragPoint = where;
	const float previous = getValue ();

	if (linearDrag)
	{
		// Rightward and upward movement count as positive: 30 points right and 10 down give 20.
		const float distance = static_cast<float> ((where.x - dragStartPoint.x) + (dragStartPoint.y - where.y));
		if (buttons != dragButtons)
		{
			// A new rate from here on, without a jump: re-base so that the
			// value at this distance stays where it is.
			const float oldRate = valuePerPoint;
			applyDragRate (buttons);
			// For example, base 0.2 at rate 0.005 and a distance of 40 gives 0.4; at a new rate of
			// 0.0005 the base becomes 0.2 + 0.0045 × 40 = 0.38, and 0.38 + 0.0005 × 40 is still
			// 0.4.
			linearBaseValue += (oldRate - valuePerPoint) * distance;
			dragButtons = buttons;
		}
		setValue (linearBaseValue + valuePerPoint * distance);
		bounceValue ();
	}
	else
	{
		CPoint local = toLocal (where);
		const float pointed = valueFromPoint (local);
		const float half = getRange () / 2.f;
		// A jump of more than half the range between two events means the mouse crossed the gap;
		// for example, going from 0.9 to 0.1 pins the value to the maximum. Because the start
		// value is not updated, the value stays pinned until the mouse comes back within half a
		// range.
		if (circularStartValue - pointed > half)
			setValue (getMax ());
		else if (pointed - circularStartValue > half)
			setValue (getMin ());
		else
		{
			setValue (pointed);
			circularStartValue = pointed;
		}
	}
	// A switch reports the step it shows.
	setValue (snapped (getValue ()));
	reportValueChange (previous);
	return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseUp (CPoint&, const CButtonState&)
{
	// This closes the edit that onMouseDown opened.
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CAnimKnobEx::onMouseCancel ()
{
	return cancelDrag (pressValue);
}

} // namespace VSTGUI
