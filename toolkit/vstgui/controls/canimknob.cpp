// SPDX-License-Identifier: GPL-3.0-or-later
#include "canimknob.h"

#include "../cdrawcontext.h"

#include <cmath>

namespace VSTGUI {

CAnimKnob::CAnimKnob (const CRect& rect, IControlListener* controlListener, int32 controlTag, CBitmap* backgroundBitmap,
                      const CPoint& offset)
: CKnobBase (rect, controlListener, controlTag, backgroundBitmap)
{
	setBackOffset (offset);
	// With `subPixmaps` 0, `getFrameCount` derives the count from the bitmap height divided by
	// this frame height.
	heightOfOneImage = rect.getHeight ();
	subPixmaps = 0;
}

CAnimKnob::CAnimKnob (const CRect& rect, IControlListener* controlListener, int32 controlTag, int32 frames,
                      CCoord frameHeight, CBitmap* backgroundBitmap, const CPoint& offset)
: CKnobBase (rect, controlListener, controlTag, backgroundBitmap)
{
	setBackOffset (offset);
	heightOfOneImage = frameHeight;
	subPixmaps = frames;
}

CAnimKnob::CAnimKnob (const CAnimKnob& other)
: CKnobBase (other), IMultiBitmapControl (other), inverseBitmap (other.inverseBitmap)
{
}

void CAnimKnob::setInverseBitmap (bool state)
{
	inverseBitmap = state;
	// The dirty flag makes the frame's idle pass redraw the knob with the new strip direction.
	setDirty (true);
}

void CAnimKnob::setHeightOfOneImage (const CCoord& height)
{
	IMultiBitmapControl::setHeightOfOneImage (height);
	setDirty (true);
}

void CAnimKnob::setNumSubPixmaps (int32 count)
{
	IMultiBitmapControl::setNumSubPixmaps (count);
	setDirty (true);
}

void CAnimKnob::autoComputeHeightOfOneImage ()
{
	auto* bitmap = getBackground ();
	// The guard skips a division by zero when no count is set, and leaves the height unchanged if
	// there is no bitmap. A 3200-pixel strip with 64 frames gives 50.
	if (bitmap && subPixmaps > 0)
		heightOfOneImage = bitmap->getHeight () / subPixmaps;
}

void CAnimKnob::setBackground (CBitmap* backgroundBitmap)
{
	CKnobBase::setBackground (backgroundBitmap);
	// A height already set by a constructor or setter is kept, and only a non-positive one falls
	// back to the view height.
	if (heightOfOneImage <= 0.)
		heightOfOneImage = getHeight ();
}

int32 CAnimKnob::getFrameCount () const
{
	if (subPixmaps > 0)
		return subPixmaps;
	auto* bitmap = getBackground ();
	if (!bitmap || heightOfOneImage <= 0.)
		return 1;
	// The cast truncates a partial last frame. A 1000-pixel strip with 64-pixel frames gives 15.
	const auto count = static_cast<int32> (bitmap->getHeight () / heightOfOneImage);
	return count > 0 ? count : 1;
}

int32 CAnimKnob::getFrameIndex () const
{
	float normalized = getValueNormalized ();
	// The negated test also catches NaN, which is not >= 0, and maps it to the first frame.
	if (!(normalized >= 0.f))
		normalized = 0.f;
	else if (normalized > 1.f)
		normalized = 1.f;
	if (inverseBitmap)
		normalized = 1.f - normalized;
	const int32 frames = getFrameCount ();
	// Rounding picks the nearest frame. With 5 frames, 0.6 gives floor(2.4 + 0.5) = 2 and 0.65
	// gives floor(3.1) = 3. With 1 frame the index is always 0.
	return static_cast<int32> (std::floor (normalized * static_cast<float> (frames - 1) + 0.5f));
}

void CAnimKnob::draw (CDrawContext* context)
{
	if (auto* bitmap = getDrawBackground ())
	{
		const CCoord frameHeight = heightOfOneImage > 0. ? heightOfOneImage : getHeight ();
		// The source offset moves down the strip by whole frames. For example, frame 3 at height
		// 50 reads from y = backOffset.y + 150.
		CPoint where (backOffset.x, backOffset.y + frameHeight * getFrameIndex ());
		context->drawBitmap (bitmap, getViewSize (), where, getAlphaValue ());
	}
	setDirty (false);
}

} // namespace VSTGUI
