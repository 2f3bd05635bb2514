// SPDX-License-Identifier: GPL-3.0-or-later
#include "csliderbase.h"

namespace VSTGUI {

CSliderBase::CSliderBase (const CRect& rect, IControlListener* controlListener, int32 controlTag)
: CControl (rect, controlListener, controlTag), style (kHorizontal | kLeft)
{
}

CSliderBase::CSliderBase (const CSliderBase& other) = default;

// With neither direction bit set the slider falls back to horizontal. If both are set, isVertical
// tests only kVertical, so the slider behaves as vertical.
void CSliderBase::setStyle (int32 newStyle)
{
	style = newStyle;
	if (!(style & (kHorizontal | kVertical)))
		style |= kHorizontal;
	setDirty (true);
}

void CSliderBase::setOffsetHandle (const CPoint& offset)
{
	offsetHandle = offset;
	setDirty (true);
}

void CSliderBase::setHandleSizePrivate (CCoord width, CCoord height)
{
	handleSize = CPoint (width, height);
	setDirty (true);
}

bool CSliderBase::minimumAtFarEnd () const
{
	// The defaults are asymmetric. A vertical slider has its minimum at the bottom unless kTop is
	// set, while a horizontal one has it at the left unless kRight is set.
	return isVertical () ? (style & kTop) == 0 : (style & kRight) != 0;
}

CCoord CSliderBase::getHandleTravel () const
{
	// Example: width 100, handle width 20 and offset x 5 give 100 − 20 − 10 = 70 points of travel.
	// A handle plus offsets wider than the view gives 0, not a negative travel.
	const CCoord travel = isVertical () ? getHeight () - handleSize.y - 2. * offsetHandle.y
	                                    : getWidth () - handleSize.x - 2. * offsetHandle.x;
	return travel > 0. ? travel : 0.;
}

CCoord CSliderBase::travelStart () const
{
	return isVertical () ? getViewSize ().top + offsetHandle.y : getViewSize ().left + offsetHandle.x;
}

CRect CSliderBase::getHandleRect () const
{
	float normalized = getValueNormalized ();
	normalized = normalized < 0.f ? 0.f : (normalized > 1.f ? 1.f : normalized);
	// Example with travel 70 and value 0.25: minimum at the left gives along = 17.5, while kRight
	// gives (1 − 0.25) × 70 = 52.5. The clamp above keeps an out-of-range value from placing the
	// handle off the track.
	const CCoord along = (minimumAtFarEnd () ? 1. - normalized : normalized) * getHandleTravel ();
	const CRect& r = getViewSize ();
	if (isVertical ())
	{
		const CCoord width = handleSize.x > 0. ? handleSize.x : r.getWidth () - 2. * offsetHandle.x;
		const CCoord top = travelStart () + along;
		return CRect (r.left + offsetHandle.x, top, r.left + offsetHandle.x + width, top + handleSize.y);
	}
	const CCoord height = handleSize.y > 0. ? handleSize.y : r.getHeight () - 2. * offsetHandle.y;
	const CCoord left = travelStart () + along;
	return CRect (left, r.top + offsetHandle.y, left + handleSize.x, r.top + offsetHandle.y + height);
}

float CSliderBase::normalizedForPosition (CCoord position) const
{
	const CCoord travel = getHandleTravel ();
	// With no travel the current value is returned, so a press on a slider too short to move
	// cannot make it jump.
	if (travel <= 0.)
		return getValueNormalized ();
	double normalized = position / travel;
	if (minimumAtFarEnd ())
		normalized = 1. - normalized;
	// The result is not clamped. A position before the near end yields a negative value and one
	// past the far end yields more than 1.
	return static_cast<float> (normalized);
}

CMouseEventResult CSliderBase::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// Modifier keys shape a drag (finer, other mode, reset); the right button
	// is offered to the listener (a context menu, for instance).
	if (buttons.isRightButton () && listener && listener->controlModifierClicked (this, buttons) != 0)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// If checkDefaultValue handles the press, no edit or drag begins.
	if (checkDefaultValue (buttons))
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

	const CRect handle = getHandleRect ();
	const bool onHandle = handle.pointInside (where);
	// In touch mode a press off the handle is consumed without beginEdit, so no move or up events
	// follow.
	if (mode == kTouchMode && !onHandle)
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;

	beginEdit ();
	// entryValue lets onMouseCancel restore the value. dragNormalized starts at the current value,
	// so relative drags move the handle from where it already is.
	entryValue = getValue ();
	lastPoint = where;
	dragNormalized = getValueNormalized ();
	if (mode == kFreeClickMode && !onHandle)
	{
		// Centre the handle on the pointer, then drag from there.
		const CCoord handleLength = isVertical () ? handleSize.y : handleSize.x;
		// Example: view left 0, offset 5, handle width 20, press at x 50 gives position 50 − 5 −
		// 10 = 35. With travel 70 that is 0.5, which centres the handle on the pointer.
		const CCoord position = axisCoordinate (where) - travelStart () - handleLength / 2.;
		dragNormalized = normalizedForPosition (position);
		const float old = getValue ();
		setValueNormalized (static_cast<float> (dragNormalized));
		if (getValue () != old)
			valueChanged ();
		if (isDirty ())
			invalid ();
	}
	return kMouseEventHandled;
}

CMouseEventResult CSliderBase::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	// Moves are ignored unless a press began an edit here, for example after a touch-mode press
	// off the handle.
	if (!isEditing () || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	const CCoord travel = getHandleTravel ();
	if (travel <= 0. || where == lastPoint)
		return kMouseEventHandled;
	// Delta is measured from the previous point, so Shift can be held or released mid-drag.
	// Example: travel 70 and a 7-point move give 0.1, or 0.01 with Shift and a zoom factor of 10.
	double delta = (axisCoordinate (where) - axisCoordinate (lastPoint)) / travel;
	if (minimumAtFarEnd ())
		delta = -delta;
	if (buttons & kZoomModifier)
		delta /= zoomFactor;
	lastPoint = where;
	// The unclamped position keeps the handle under the pointer after it was
	// dragged past an end and back.
	dragNormalized += delta;
	const float old = getValue ();
	setValueNormalized (static_cast<float> (dragNormalized < 0. ? 0. : (dragNormalized > 1. ? 1. : dragNormalized)));
	// The listener hears only real changes, not moves that stay clamped at an end.
	if (getValue () != old)
		valueChanged ();
	if (isDirty ())
		invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CSliderBase::onMouseUp (CPoint&, const CButtonState&)
{
	if (isEditing ())
		endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CSliderBase::onMouseCancel ()
{
	if (isEditing ())
	{
		// Cancel restores the value from the press and tells the listener before endEdit, so a
		// restored value is reported inside the same edit.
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

int32 CSliderBase::onKeyDown (VstKeyCode& keyCode)
{
	float step = 0.f;
	// Up and Right always raise the value and Down and Left always lower it, whatever end holds
	// the minimum. Any other key returns −1, unhandled.
	switch (keyCode.virt)
	{
		case VKEY_UP:
		case VKEY_RIGHT: step = 1.f; break;
		case VKEY_DOWN:
		case VKEY_LEFT: step = -1.f; break;
		default: return -1;
	}
	// Example: wheelInc 0.1 over a range of 0 to 1 steps by 0.1, or by 0.01 with Shift held.
	float increment = wheelInc * getRange ();
	if (keyCode.modifier & MODIFIER_SHIFT)
		increment *= 0.1f;
	beginEdit ();
	setValue (getValue () + step * increment);
	bounceValue ();
	// The listener is told only if setting the value marked the view dirty.
	if (isDirty ())
	{
		valueChanged ();
		invalid ();
	}
	endEdit ();
	return 1;
}

} // namespace VSTGUI
