// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/controls/cslider.h"

namespace VSTGUI {

// The toolkit's sliders whose release always closes the edit.
class CVerticalSliderEx : public CVerticalSlider
{
public:
	// The offset defaults to (0, 0), and the style defaults to kBottom, as for the base slider.
	CVerticalSliderEx (const CRect& rect, IControlListener* listener, int32 tag, int32 minPos, int32 maxPos,
	                   CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	                   int32 sliderStyle = kBottom);
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	// Registers the class with its base for the toolkit's class queries.
	CLASS_METHODS (CVerticalSliderEx, CVerticalSlider)
};

// The horizontal counterpart has the same release behaviour, and its style defaults to kLeft.
class CHorizontalSliderEx : public CHorizontalSlider
{
public:
	CHorizontalSliderEx (const CRect& rect, IControlListener* listener, int32 tag, int32 minPos, int32 maxPos,
	                     CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	                     int32 sliderStyle = kLeft);
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CLASS_METHODS (CHorizontalSliderEx, CHorizontalSlider)
};

} // namespace VSTGUI
