// SPDX-License-Identifier: GPL-3.0-or-later
#include "cslider.h"

#include "../cdrawcontext.h"

namespace VSTGUI {

CSlider::CSlider (const CRect& rect, IControlListener* controlListener, int32 controlTag, int32 iMinPos,
                  int32 iMaxPos, CBitmap* handle, CBitmap* backgroundBitmap, const CPoint& offset,
                  int32 sliderStyle)
: CSliderBase (rect, controlListener, controlTag)
{
	(void)iMinPos;
	(void)iMaxPos;
	setStyle (sliderStyle);
	setBackground (backgroundBitmap);
	setBackOffset (offset);
	setHandle (handle);
}

CSlider::CSlider (const CRect& rect, IControlListener* controlListener, int32 controlTag, const CPoint& handleOffset,
                  int32 rangeHandle, CBitmap* handle, CBitmap* backgroundBitmap, const CPoint& offset,
                  int32 sliderStyle)
: CSliderBase (rect, controlListener, controlTag)
{
	(void)rangeHandle;
	setStyle (sliderStyle);
	setBackground (backgroundBitmap);
	setBackOffset (offset);
	setOffsetHandle (handleOffset);
	setHandle (handle);
}

CSlider::CSlider (const CSlider& other) = default;

// A null bitmap sets the handle size to zero. getHandleTravel then uses the full length less twice
// the offset. getHandleRect gives the handle zero length along the axis, and its cross size falls
// back to the view's size less the offsets.
void CSlider::setHandle (CBitmap* bitmap)
{
	handleBitmap = bitmap;
	if (bitmap)
		setHandleSizePrivate (bitmap->getWidth (), bitmap->getHeight ());
	else
		setHandleSizePrivate (0., 0.);
}

void CSlider::setDrawStyle (int32 newStyle)
{
	drawStyle = newStyle;
	setDirty (true);
}

void CSlider::setBackColor (const CColor& color)
{
	backColor = color;
	setDirty (true);
}

void CSlider::setFrameColor (const CColor& color)
{
	frameColor = color;
	setDirty (true);
}

void CSlider::setValueColor (const CColor& color)
{
	valueColor = color;
	setDirty (true);
}

void CSlider::draw (CDrawContext* context)
{
	const CRect& r = getViewSize ();
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	// A track bitmap takes priority over kDrawBack, so the back colour is filled only when there
	// is no background bitmap.
	if (auto* track = getDrawBackground ())
		context->drawBitmap (track, r, backOffset, getAlphaValue ());
	else if (drawStyle & kDrawBack)
	{
		context->setFillColor (backColor);
		context->drawRect (r, kDrawFilled);
	}

	const CRect handle = getHandleRect ();
	// The value bar is also drawn when there is no handle bitmap, so a slider without a handle
	// still shows its value.
	if ((drawStyle & kDrawValue) || !handleBitmap)
	{
		// The bar runs from the minimum's end (or the middle) to the handle's
		// centre.
		CRect bar (r);
		bar.inset (offsetHandle.x, offsetHandle.y);
		const CPoint centre = handle.getCenter ();
		CCoord from;
		// Horizontal example with the minimum at the left, bar left 0 and right 100, and the
		// handle centred at 30: the bar runs from 0 to 30. With kDrawValueFromCenter it starts at
		// 50 and, after the swap below, covers 30 to 50.
		if (drawStyle & kDrawValueFromCenter)
			from = isVertical () ? bar.getCenter ().y : bar.getCenter ().x;
		else if (isVertical ())
			from = minimumAtFarEnd () ? bar.bottom : bar.top;
		else
			from = minimumAtFarEnd () ? bar.right : bar.left;
		CCoord to = isVertical () ? centre.y : centre.x;
		// This runs after the centre choice, so kDrawInverted overrides kDrawValueFromCenter. It
		// moves the start to the maximum's end, and the bar then covers the handle-to-maximum
		// side.
		if (drawStyle & kDrawInverted)
		{
			if (isVertical ())
				from = minimumAtFarEnd () ? bar.top : bar.bottom;
			else
				from = minimumAtFarEnd () ? bar.left : bar.right;
		}
		// The swap keeps top above bottom and left before right whichever end the bar starts from,
		// so the filled rectangle is never inverted.
		if (from > to)
			std::swap (from, to);
		if (isVertical ())
			bar.top = from, bar.bottom = to;
		else
			bar.left = from, bar.right = to;
		context->setFillColor (valueColor);
		context->drawRect (bar, kDrawFilled);
	}
	if (drawStyle & kDrawFrame)
	{
		context->setFrameColor (frameColor);
		context->setLineWidth (1.);
		CRect edge (r);
		// Half a point of inset puts the 1-point stroke fully inside the view, so no half of it
		// falls outside.
		edge.inset (0.5, 0.5);
		context->drawRect (edge, kDrawStroked);
	}
	if (handleBitmap)
		context->drawBitmap (handleBitmap, handle, CPoint (0, 0), getAlphaValue ());
	// The slider is marked clean only after both the handle and the bar have been drawn for the
	// current value.
	setDirty (false);
}

// The direction bits from sliderStyle are overridden: kHorizontal is cleared and kVertical is set,
// while end bits such as kBottom or kTop pass through unchanged.
CVerticalSlider::CVerticalSlider (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                                  int32 iMinPos, int32 iMaxPos, CBitmap* handle, CBitmap* backgroundBitmap,
                                  const CPoint& offset, int32 sliderStyle)
: CSlider (rect, controlListener, controlTag, iMinPos, iMaxPos, handle, backgroundBitmap, offset,
           (sliderStyle & ~kHorizontal) | kVertical)
{
}

CVerticalSlider::CVerticalSlider (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                                  const CPoint& handleOffset, int32 rangeHandle, CBitmap* handle,
                                  CBitmap* backgroundBitmap, const CPoint& offset, int32 sliderStyle)
: CSlider (rect, controlListener, controlTag, handleOffset, rangeHandle, handle, backgroundBitmap, offset,
           (sliderStyle & ~kHorizontal) | kVertical)
{
}

// This mirrors the vertical slider: kVertical is cleared and kHorizontal is forced, keeping any
// kLeft or kRight bit the caller gave.
CHorizontalSlider::CHorizontalSlider (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                                      int32 iMinPos, int32 iMaxPos, CBitmap* handle, CBitmap* backgroundBitmap,
                                      const CPoint& offset, int32 sliderStyle)
: CSlider (rect, controlListener, controlTag, iMinPos, iMaxPos, handle, backgroundBitmap, offset,
           (sliderStyle & ~kVertical) | kHorizontal)
{
}

CHorizontalSlider::CHorizontalSlider (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                                      const CPoint& handleOffset, int32 rangeHandle, CBitmap* handle,
                                      CBitmap* backgroundBitmap, const CPoint& offset, int32 sliderStyle)
: CSlider (rect, controlListener, controlTag, handleOffset, rangeHandle, handle, backgroundBitmap, offset,
           (sliderStyle & ~kVertical) | kHorizontal)
{
}

} // namespace VSTGUI
