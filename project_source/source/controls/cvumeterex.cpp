// SPDX-License-Identifier: GPL-3.0-or-later
#include "cvumeterex.h"

#include "filmstrip.h"

#include "vstgui/cdrawcontext.h"

#include <cmath>

namespace VSTGUI {

CVuMeterEx::CVuMeterEx (const CRect& rect, CBitmap* on, CBitmap* off, int32 ledCount, bool isInverted,
                        bool needle, int32 meterStyle)
: CVuMeter (rect, on, off, ledCount, meterStyle), inverted (isInverted), analogNeedle (needle)
{
}

void CVuMeterEx::setNeedleFrames (double frameCount, double frameHeight, double zeroFrames)
{
	// Each argument is checked on its own, so a bad one leaves only its own setting unchanged;
	// zero is accepted for the zero-frame count.
	if (frameCount > 0. && std::isfinite (frameCount))
		needleFrameCount = frameCount;
	if (frameHeight > 0. && std::isfinite (frameHeight))
		needleFrameHeight = frameHeight;
	if (zeroFrames >= 0. && std::isfinite (zeroFrames))
		needleZeroFrames = zeroFrames;
	setDirty (true);
}

float CVuMeterEx::heldLevel ()
{
	float level = getValue ();
	// The negated comparison also catches NaN, which becomes the minimum.
	if (!(level >= getMin ()))
		level = getMin ();
	else if (level > getMax ())
		level = getMax ();
	// For example, with an old value of 0.8, a step of 0.1 and a level of 0.3, the meter shows
	// 0.7; a level above the held value is taken at once.
	float held = getOldValue () - getDecreaseStepValue ();
	if (!(held > level))
		held = level;
	setOldValue (held);
	return held;
}

void CVuMeterEx::draw (CDrawContext* context)
{
	// Without a lit bitmap, nothing is drawn and the meter stays dirty.
	if (!getOnBitmap ())
		return;
	if (analogNeedle)
		drawNeedle (context);
	else
		drawLeds (context);
	CView::setDirty (false);
}

void CVuMeterEx::drawLeds (CDrawContext* context)
{
	// A zero or negative LED count is treated as 1, so the quantising division is never by zero.
	const int32 leds = nbLed > 0 ? nbLed : 1;
	float level;
	if (leds == 2)
	{
		// A lamp: all or nothing, no smoothing.
		const float v = getValue ();
		// The lamp skips both the hold and the detector, so neither advances while it is lit.
		level = v >= 0.5f ? 1.f : 0.f;
	}
	else
		level = detector.process (heldLevel ());

	rectOn = getViewSize ();
	rectOff = getViewSize ();
	CPoint onOffset;
	CPoint offOffset;
	const bool horizontal = (style & kHorizontal) != 0;
	const CCoord length = horizontal ? getOnBitmap ()->getWidth () : getOnBitmap ()->getHeight ();
	float q;
	// For a vertical non-inverted bar, q is the unlit share measured from the top; for a
	// horizontal non-inverted bar, q is the lit share from the left.
	if (horizontal)
		q = inverted ? getMax () - level : getMin () + level;
	else
		q = inverted ? level : getMax () - level;
	// The share is rounded to whole LEDs, then scaled: with 10 LEDs, q of 0.34 and a length of
	// 200, trunc(3.9) = 3 gives 60.
	CCoord t = std::trunc (leds * q + 0.5f) / leds * length;
	t = std::trunc (t + 0.5);
	// Lengths under one pixel, and NaN, draw no split.
	if (!(t >= 1.))
		t = 0.;
	// In each case one bitmap covers the first t pixels and the other starts at t, drawn from the
	// same offset in its bitmap.
	if (!horizontal && !inverted)
	{
		rectOn.top += t;
		onOffset.y = t;
		rectOff.bottom = rectOff.top + t;
	}
	else if (!horizontal)
	{
		rectOff.top += t;
		offOffset.y = t;
		rectOn.bottom = rectOn.top + t;
	}
	else if (!inverted)
	{
		rectOff.left += t;
		offOffset.x = t;
		rectOn.right = rectOn.left + t;
	}
	else
	{
		rectOn.left += t;
		onOffset.x = t;
		rectOff.right = rectOff.left + t;
	}
	if (getOffBitmap () && !rectOff.isEmpty ())
		context->drawBitmap (getOffBitmap (), rectOff, offOffset, 1.f);
	if (!rectOn.isEmpty ())
		context->drawBitmap (getOnBitmap (), rectOn, onOffset, 1.f);
}

void CVuMeterEx::drawNeedle (CDrawContext* context)
{
	const float level = detector.process (heldLevel ());
	needleFrame = 0;
	// A negative value, or a zero frame height, leaves the needle on frame 0.
	if (getValue () >= 0.f && needleFrameHeight > 0.)
	{
		double position = level;
		if (inverted)
			position = (needleZeroFrames / needleFrameCount) * (1. - level);
		needleFrame = FilmStrip::frameIndex (position, needleFrameCount, needleFrameHeight, getOnBitmap ());
	}
	context->drawBitmap (getOnBitmap (), getViewSize (), CPoint (0., needleFrameHeight * needleFrame), 1.f);
}

} // namespace VSTGUI
