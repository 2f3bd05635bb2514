// SPDX-License-Identifier: GPL-3.0-or-later
#include "ccontrol.h"

#include "../cframe.h"

#include <cmath>

namespace VSTGUI {

// Static, so every control reads the same modifier; onWheel here and the knob's linear drag both
// test it, and changing it at run time changes them all.
int32 CControl::kZoomModifier = kShift;
int32 CControl::kDefaultValueModifier = kControl;

CControl::CControl (const CRect& rect, IControlListener* controlListener, int32 controlTag, CBitmap* bitmap)
: CView (rect), listener (controlListener), tag (controlTag)
{
	if (bitmap)
		setBackground (bitmap);
	setWantsFocus (true);
}

CControl::CControl (const CControl& other)
: CView (other)
, listener (other.listener)
, tag (other.tag)
, value (other.value)
, vmin (other.vmin)
, vmax (other.vmax)
, defaultValue (other.defaultValue)
, oldValue (other.oldValue)
, wheelInc (other.wheelInc)
, backOffset (other.backOffset)
{
}

CControl::~CControl () noexcept = default;

void CControl::setValue (float val)
{
	value = val;
}

void CControl::setValueNormalized (float val)
{
	// The negated test also catches NaN, which fails every comparison, so NaN becomes 0; with min
	// 20 and max 120, an input of 0.25 sets 20 + 100 × 0.25 = 45.
	if (val > 1.f)
		val = 1.f;
	else if (!(val >= 0.f))
		val = 0.f;
	setValue (getMin () + getRange () * val);
}

float CControl::getValueNormalized () const
{
	const float range = getRange ();
	// A zero range (min equal to max) would divide by zero, so such a control reads as 0.
	if (range == 0.f)
		return 0.f;
	return (getValue () - getMin ()) / range;
}

void CControl::bounceValue ()
{
	// NaN fails both comparisons with the limits, so the isnan test sends it to the minimum.
	if (value > getMax ())
		value = getMax ();
	else if (value < getMin () || std::isnan (value))
		value = getMin ();
}

void CControl::setTag (int32 val)
{
	if (listener)
		listener->controlTagWillChange (this);
	tag = val;
	if (listener)
		listener->controlTagDidChange (this);
}

void CControl::beginEdit ()
{
	// Holds a reference so the control stays alive through the listener and editor callbacks, even
	// if one of them releases it.
	SharedPointer<CControl> guard (this);
	// The count rises before the callbacks, so a listener that asks isEditing already sees true.
	++editing;
	if (listener)
		listener->controlBeginEdit (this);
	if (auto* frame = getFrame ())
		if (auto* editor = frame->getEditor ())
			editor->beginEdit (tag);
}

void CControl::endEdit ()
{
	// An end without a matching begin returns here before any callback, which keeps the count from
	// going below zero.
	if (editing == 0)
		return;
	SharedPointer<CControl> guard (this);
	--editing;
	// The editor is told before the listener, the reverse of beginEdit's order, so the two pairs
	// of calls nest.
	if (auto* frame = getFrame ())
		if (auto* editor = frame->getEditor ())
			editor->endEdit (tag);
	if (listener)
		listener->controlEndEdit (this);
}

void CControl::valueChanged ()
{
	SharedPointer<CControl> guard (this);
	if (listener)
		listener->valueChanged (this);
}

bool CControl::checkDefaultValue (CButtonState button)
{
	if (!(button.isLeftButton () && button.getModifierState () == kDefaultValueModifier))
		return false;
	const float defaultVal = getDefaultValue ();
	// When the value already equals the default, the gesture still returns true but sends no edit
	// or change.
	if (defaultVal != getValue ())
	{
		beginEdit ();
		setValue (defaultVal);
		valueChanged ();
		endEdit ();
		if (isDirty ())
			invalid ();
	}
	return true;
}

void CControl::setDirty (bool state)
{
	CView::setDirty (state);
	if (state)
		oldValue = value == -1.f ? 0.f : -1.f; // anything but the value
	else
		oldValue = value;
}

bool CControl::isDirty () const
{
	return oldValue != value || CView::isDirty ();
}

bool CControl::onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                        const CButtonState& buttons)
{
	(void)where;
	(void)axis;
	if (!getMouseEnabled ())
		return false;
	// The step is wheelInc times the range: with the default 0.1 and a 0..1 range, a distance of 1
	// moves 0.1, or 0.01 with the zoom modifier.
	float step = wheelInc * getRange ();
	if (buttons & kZoomModifier)
		step *= 0.1f;
	beginEdit ();
	setValue (getValue () + distance * step);
	bounceValue ();
	// At a limit that is already drawn, the clamped value equals oldValue, so no change is
	// reported and no redraw is asked for.
	if (isDirty ())
	{
		valueChanged ();
		invalid ();
	}
	endEdit ();
	return true;
}

bool CControl::removed (CView* parent)
{
	// A control that leaves mid-edit ends its edit, so listeners see a
	// balanced begin/end pair.
	while (editing > 0)
		endEdit ();
	return CView::removed (parent);
}

} // namespace VSTGUI
