// SPDX-License-Identifier: GPL-3.0-or-later
#include "sliderex.h"

namespace VSTGUI {

// All arguments go straight to the toolkit slider; nothing else is set up.
CVerticalSliderEx::CVerticalSliderEx (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                                      int32 minPos, int32 maxPos, CBitmap* handle, CBitmap* backgroundBitmap,
                                      const CPoint& offset, int32 sliderStyle)
: CVerticalSlider (rect, controlListener, controlTag, minPos, maxPos, handle, backgroundBitmap, offset, sliderStyle)
{
}

// Any release closes the edit and counts as handled, whatever the button or position. The value is
// not touched here.
CMouseEventResult CVerticalSliderEx::onMouseUp (CPoint&, const CButtonState&)
{
	endEdit ();
	return kMouseEventHandled;
}

CHorizontalSliderEx::CHorizontalSliderEx (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                                          int32 minPos, int32 maxPos, CBitmap* handle, CBitmap* backgroundBitmap,
                                          const CPoint& offset, int32 sliderStyle)
: CHorizontalSlider (rect, controlListener, controlTag, minPos, maxPos, handle, backgroundBitmap, offset,
                     sliderStyle)
{
}

// Same as the vertical slider: any release ends the edit and is reported as handled.
CMouseEventResult CHorizontalSliderEx::onMouseUp (CPoint&, const CButtonState&)
{
	endEdit ();
	return kMouseEventHandled;
}

} // namespace VSTGUI
