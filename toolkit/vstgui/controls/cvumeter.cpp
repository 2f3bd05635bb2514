// SPDX-License-Identifier: GPL-3.0-or-later
#include "cvumeter.h"

#include "../cdrawcontext.h"

#include <cmath>

namespace VSTGUI {

// Draws a meter by splitting the view into a lit and an unlit rectangle on each redraw and
// painting the matching part of each bitmap. The shown level lives in the old value: draw clamps
// the value, lets the held level fall toward it by at most decreaseValue, stores it and rounds it
// to nbLed steps. isDirty stays true while value and held level differ, so redraws go on until the
// fall ends.
CVuMeter::CVuMeter (const CRect& rect, CBitmap* on, CBitmap* off, int32 ledCount, int32 meterStyle)
: CControl (rect), onBitmap (on), offBitmap (off), nbLed (ledCount), style (meterStyle), rectOn (rect), rectOff (rect)
{
	// The held level starts at zero.
	oldValue = 0.f;
	setWantsFocus (false);
	setMouseEnabled (false);
}

CVuMeter::CVuMeter (const CVuMeter& other) = default;

void CVuMeter::setOnBitmap (CBitmap* bitmap)
{
	onBitmap = bitmap;
	setDirty (true);
}

void CVuMeter::setOffBitmap (CBitmap* bitmap)
{
	offBitmap = bitmap;
	setDirty (true);
}

void CVuMeter::setNbLed (int32 count)
{
	nbLed = count;
	setDirty (true);
}

void CVuMeter::setStyle (int32 newStyle)
{
	style = newStyle;
	setDirty (true);
}

void CVuMeter::setViewSize (const CRect& rect, bool invalidate)
{
	CControl::setViewSize (rect, invalidate);
	// Both rects are reset to the full view; draw recomputes them from the level.
	rectOn = getViewSize ();
	rectOff = getViewSize ();
}

void CVuMeter::setDirty (bool state)
{
	CView::setDirty (state);
}

bool CVuMeter::isDirty () const
{
	// True also while the held level still lags behind the value.
	return CView::isDirty () || getValue () != getOldValue ();
}

bool CVuMeter::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
	return false;
}

void CVuMeter::draw (CDrawContext* context)
{
	if (!onBitmap)
		return;
	float level = getValue ();
	level = level < getMin () ? getMin () : (level > getMax () ? getMax () : level);
	// The shown level falls by at most the decrease step per redraw.
	float held = getOldValue () - decreaseValue;
	// A rise takes effect at once, since the held level then snaps to the value; a fall is
	// limited. Example: held 0.8, step 0.1, value 0.2 gives 0.7 this redraw.
	if (!(held > level))
		held = level;
	setOldValue (held);
	const float range = getRange ();
	// A zero range shows the meter empty.
	const float normalized = range != 0.f ? (held - getMin ()) / range : 0.f;

	rectOn = getViewSize ();
	rectOff = getViewSize ();
	CPoint onOffset;
	CPoint offOffset;
	// A count of zero or less is treated as a single step.
	const int32 leds = nbLed > 0 ? nbLed : 1;
	if (style & kHorizontal)
	{
		const CCoord length = onBitmap->getWidth ();
		// Measured along the on bitmap's width. Example: 10 steps, normalized 0.34, width 200:
		// floor(3.9) is 3, so 3 / 10 * 200 = 60 pixels are lit.
		CCoord lit = std::floor (leds * normalized + 0.5f) / leds * length;
		lit = std::floor (lit + 0.5);
		// Less than one pixel counts as none.
		if (lit < 1.)
			lit = 0.;
		rectOff.left += lit;
		// The off bitmap is offset by the lit length so its pixels line up with the view.
		offOffset.x = lit;
		rectOn.right = rectOn.left + lit;
	}
	else
	{
		const CCoord length = onBitmap->getHeight ();
		// The unlit part is measured from the top, so the lit part fills from the bottom.
		CCoord unlit = std::floor (leds * (1.f - normalized) + 0.5f) / leds * length;
		unlit = std::floor (unlit + 0.5);
		if (unlit < 1.)
			unlit = 0.;
		rectOn.top += unlit;
		onOffset.y = unlit;
		rectOff.bottom = rectOff.top + unlit;
	}
	if (offBitmap && !rectOff.isEmpty ())
		context->drawBitmap (offBitmap, rectOff, offOffset, getAlphaValue ());
	if (!rectOn.isEmpty ())
		context->drawBitmap (onBitmap, rectOn, onOffset, getAlphaValue ());
	// Calls CView::setDirty directly to clear the flag.
	CView::setDirty (false);
}

} // namespace VSTGUI
