// SPDX-License-Identifier: GPL-3.0-or-later
#include "cknobbase.h"

#include "../cframe.h"

#include <cmath>

namespace VSTGUI {

namespace {
constexpr double kTwoPi = 2. * M_PI;
constexpr float kLinearRange = 200.f;
} // namespace

CKnobBase::CKnobBase (const CRect& rect, IControlListener* controlListener, int32 controlTag, CBitmap* backgroundBitmap)
: CControl (rect, controlListener, controlTag, backgroundBitmap)
, startAngle (static_cast<float> (3. * M_PI / 4.))
, rangeAngle (static_cast<float> (3. * M_PI / 2.))
{
}

CKnobBase::CKnobBase (const CKnobBase& other) = default;

void CKnobBase::setStartAngle (float radians)
{
	startAngle = radians;
	setDirty (true);
}

void CKnobBase::setRangeAngle (float radians)
{
	rangeAngle = radians;
	setDirty (true);
}

int32 CKnobBase::getEffectiveKnobMode () const
{
	if (auto* frame = getFrame ())
		if (auto* editor = frame->getEditor ())
		{
			const int32 mode = editor->getKnobMode ();
			// Any other editor mode falls back to linear, so drag.mode always matches one of the
			// three drag branches.
			if (mode == kCircularMode || mode == kRelativCircularMode || mode == kLinearMode)
				return mode;
		}
	return kLinearMode;
}

double CKnobBase::angleOfPoint (const CPoint& point) const
{
	const CCoord cx = getWidth () / 2.;
	const CCoord cy = getHeight () / 2.;
	// atan2 with y growing downward gives angles clockwise on screen; a point straight below the
	// centre yields π/2.
	return std::atan2 (point.y - cy, point.x - cx);
}

void CKnobBase::valueToPoint (CPoint& point) const
{
	const double alpha = startAngle + getValueNormalized () * rangeAngle;
	// The radius fits the shorter side less the inset: a 40×30 view with inset 3 gives 15 − 3 =
	// 12.
	const CCoord radius = std::min (getWidth (), getHeight ()) / 2. - insetValue;
	point.x = getWidth () / 2. + std::cos (alpha) * radius;
	point.y = getHeight () / 2. + std::sin (alpha) * radius;
}

float CKnobBase::valueFromPoint (CPoint& point) const
{
	const double range = std::fabs (rangeAngle);
	// A zero sweep cannot map angles to values, so the current value is kept.
	if (range <= 0.)
		return getValue ();
	double alpha = angleOfPoint (point) - startAngle;
	// A negative sweep turns counter-clockwise; mirroring alpha lets the same positive measure
	// serve both directions.
	if (rangeAngle < 0.f)
		alpha = -alpha;
	// fmod keeps the sign of alpha, so negative results are moved into [0, 2π) next.
	alpha = std::fmod (alpha, kTwoPi);
	if (alpha < 0.)
		alpha += kTwoPi;
	// With start 3π/4 and sweep 3π/2, a point straight up has angle −π/2, so alpha wraps to 3π/4
	// and normalized is 0.5, the middle.
	double normalized = alpha / range;
	if (normalized > 1.)
	{
		// In the gap between the end stops: the nearer end.
		const double pastEnd = alpha - range;
		const double beforeStart = kTwoPi - alpha;
		// Straight down, alpha is 7π/4, so pastEnd and beforeStart are both π/4; on such a tie the
		// start end (0) wins.
		normalized = pastEnd < beforeStart ? 1. : 0.;
	}
	return getMin () + static_cast<float> (normalized) * getRange ();
}

CMouseEventResult CKnobBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// Modifier keys shape a drag (finer, other mode, reset); the right button
	// is offered to the listener (a context menu, for instance).
	if (buttons.isRightButton () && listener && listener->controlModifierClicked (this, buttons) != 0)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// checkDefaultValue does its own begin and end, so a reset never leaves an edit open here.
	if (checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

	beginEdit ();
	// Clears every field left by the previous drag, so no stale angle or coefficient carries over.
	drag = Drag ();
	drag.firstPoint = where;
	drag.lastPoint = where;
	drag.entryValue = getValue ();
	drag.startValue = getValue ();
	drag.buttons = buttons;

	int32 mode = getEffectiveKnobMode ();
	if (buttons & kAlt)
		mode = (mode == kLinearMode) ? kCircularMode : kLinearMode;
	drag.mode = mode;

	CPoint local (where);
	// The angle helpers take points relative to the view's top-left corner, hence the offset by
	// the view rectangle's origin.
	local.offset (-getViewSize ().left, -getViewSize ().top);
	if (mode == kLinearMode)
	{
		drag.range = kLinearRange;
		if (buttons & kZoomModifier)
			drag.range *= zoomFactor;
		// For a 0..1 range this is 1/200 = 0.005 per point, or 1/300 with the zoom factor 1.5.
		drag.coef = getRange () / drag.range;
	}
	else if (mode == kCircularMode)
	{
		// The knob follows the pointer from the first move on; the press
		// alone changes nothing.
		drag.startValue = valueFromPoint (local);
	}
	else
		drag.lastAngle = angleOfPoint (local);
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing () || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	if (where == drag.lastPoint)
		return kMouseEventHandled;
	const CPoint previousPoint = drag.lastPoint;
	drag.lastPoint = where;
	const float oldValue_ = getValue ();
	CPoint local (where);
	local.offset (-getViewSize ().left, -getViewSize ().top);

	if (drag.mode == kLinearMode)
	{
		auto distanceTo = [&] (const CPoint& p) {
			// Right and up count as positive; screen y grows downward, hence firstPoint.y − p.y,
			// so 30 right and 20 up give 50.
			return static_cast<float> ((p.x - drag.firstPoint.x) + (drag.firstPoint.y - p.y));
		};
		const float distance = distanceTo (where);
		if ((buttons & kZoomModifier) != (drag.buttons & kZoomModifier))
		{
			// A new rate from the previous point on, without a jump: re-base
			// so the value reached there stays where it is.
			float range = kLinearRange;
			if (buttons & kZoomModifier)
				range *= zoomFactor;
			const float newCoef = getRange () / range;
			// With coef 0.005, new coef 1/300 and 60 points at the previous point, the base gains
			// 0.1, and base + 0.1 + 60/300 still equals base + 0.3.
			drag.startValue += (drag.coef - newCoef) * distanceTo (previousPoint);
			drag.coef = newCoef;
			drag.range = range;
			drag.buttons = buttons;
		}
		setValue (drag.startValue + drag.coef * distance);
		// startValue is left as it is, so moving back past a clamped limit brings the value
		// straight back.
		bounceValue ();
	}
	else if (drag.mode == kCircularMode)
	{
		const float pointed = valueFromPoint (local);
		const float half = getRange () / 2.f;
		// A jump of more than half the range between moves means the pointer crossed the gap
		// between the end stops; the knob pins to the end it came from and startValue keeps its
		// last tracked value.
		if (drag.startValue - pointed > half)
			setValue (getMax ());
		else if (pointed - drag.startValue > half)
			setValue (getMin ());
		else
		{
			setValue (pointed);
			drag.startValue = pointed;
		}
	}
	else
	{
		const double angle = angleOfPoint (local);
		double delta = angle - drag.lastAngle;
		// Unwraps the ±π seam of atan2: a move from 3 to −3 radians is a turn of about 0.28, not
		// −6.
		if (delta > M_PI)
			delta -= kTwoPi;
		else if (delta < -M_PI)
			delta += kTwoPi;
		drag.lastAngle = angle;
		if (rangeAngle != 0.f)
		{
			// A turn of π/4 on a 3π/2 sweep adds a sixth of the range.
			setValue (getValue () + static_cast<float> (delta / rangeAngle) * getRange ());
			bounceValue ();
		}
	}
	// The listener hears only real changes; the redraw follows the dirty state on its own.
	if (getValue () != oldValue_)
		valueChanged ();
	if (isDirty ())
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseUp (CPoint&, const CButtonState&)
{
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKnobBase::onMouseCancel ()
{
	if (isEditing ())
	{
		// The drag was cut off: go back to where it started.
		if (getValue () != drag.entryValue)
		{
			// Restores the value at the press, not startValue, which the circular drag rewrites.
			setValue (drag.entryValue);
			valueChanged ();
			if (isDirty ())
				invalid ();
		}
		endEdit ();
	}
	return kMouseEventHandled;
}

int32 CKnobBase::onKeyDown (VstKeyCode& keyCode)
{
	float step = 0.f;
	switch (keyCode.virt)
	{
		case VKEY_UP:
		case VKEY_RIGHT: step = 1.f; break;
		case VKEY_DOWN:
		case VKEY_LEFT: step = -1.f; break;
		default: return -1;
	}
	// Uses wheelInc times the range, as the wheel does; Shift makes the step ten times finer.
	float increment = wheelInc * getRange ();
	if (keyCode.modifier & MODIFIER_SHIFT)
		increment *= 0.1f;
	// Each key press is its own begin and end pair.
	beginEdit ();
	setValue (getValue () + step * increment);
	bounceValue ();
	if (isDirty ())
	{
		valueChanged ();
		invalid ();
	}
	endEdit ();
	return 1;
}

} // namespace VSTGUI
