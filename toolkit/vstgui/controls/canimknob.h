// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cknobbase.h"
#include "imultibitmapcontrol.h"

namespace VSTGUI {

// A knob drawn from a film strip: the background bitmap holds the frames
// stacked vertically, frame 0 (the minimum) on top. The value picks the
// nearest frame; with the inverse-bitmap flag the strip runs backwards.
class CAnimKnob : public CKnobBase, public IMultiBitmapControl
{
public:
	// The frame height is the view's height; the frame count follows from the
	// bitmap.
	CAnimKnob (const CRect& rect, IControlListener* listener, int32 tag, CBitmap* background,
	           const CPoint& offset = CPoint (0, 0));
	CAnimKnob (const CRect& rect, IControlListener* listener, int32 tag, int32 subPixmaps,
	           CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint (0, 0));
	CAnimKnob (const CAnimKnob& other);

	virtual void setInverseBitmap (bool state);
	bool getInverseBitmap () const { return inverseBitmap; }

	// The frame shown for the current value (0 for the minimum).
	int32 getFrameIndex () const;
	// Frames in the strip: the set count, or what the bitmap holds.
	int32 getFrameCount () const;

	void setHeightOfOneImage (const CCoord& height) override;
	void setNumSubPixmaps (int32 count) override;
	void autoComputeHeightOfOneImage () override;
	void setBackground (CBitmap* background) override;

	void draw (CDrawContext* context) override;
	CLASS_METHODS (CAnimKnob, CKnobBase)

protected:
	bool inverseBitmap {false};
};

} // namespace VSTGUI
