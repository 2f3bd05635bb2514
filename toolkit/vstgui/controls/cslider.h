// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../ccolor.h"
#include "csliderbase.h"

namespace VSTGUI {

// A slider drawn from a track bitmap (the background) and a handle bitmap,
// or from colours where a bitmap is missing.
class CSlider : public CSliderBase
{
public:
	enum DrawStyle : int32
	{
		kDrawFrame = 1 << 0,
		kDrawBack = 1 << 1,
		kDrawValue = 1 << 2,           // a bar from the minimum to the handle
		kDrawValueFromCenter = 1 << 3, // the bar grows from the middle
		kDrawInverted = 1 << 4         // the bar covers the other side
	};

	// The position arguments are kept for source compatibility: the handle's
	// travel always follows the view's and the handle's sizes.
	CSlider (const CRect& rect, IControlListener* listener, int32 tag, int32 iMinPos, int32 iMaxPos,
	         CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	         int32 sliderStyle = kLeft | kHorizontal);
	CSlider (const CRect& rect, IControlListener* listener, int32 tag, const CPoint& offsetHandle,
	         int32 rangeHandle, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	         int32 sliderStyle = kLeft | kHorizontal);
	CSlider (const CSlider& other);

	virtual void setHandle (CBitmap* bitmap);
	CBitmap* getHandle () const { return handleBitmap; }
	virtual void setDrawStyle (int32 newStyle);
	int32 getDrawStyle () const { return drawStyle; }
	virtual void setBackColor (const CColor& color);
	const CColor& getBackColor () const { return backColor; }
	virtual void setFrameColor (const CColor& color);
	const CColor& getFrameColor () const { return frameColor; }
	virtual void setValueColor (const CColor& color);
	const CColor& getValueColor () const { return valueColor; }

	void draw (CDrawContext* context) override;
	CLASS_METHODS (CSlider, CSliderBase)

protected:
	SharedPointer<CBitmap> handleBitmap;
	int32 drawStyle {0};
	CColor backColor {kGreyCColor};
	CColor frameColor {kBlackCColor};
	CColor valueColor {kWhiteCColor};
};

// A slider that moves up and down; by default the minimum is at the bottom.
class CVerticalSlider : public CSlider
{
public:
	CVerticalSlider (const CRect& rect, IControlListener* listener, int32 tag, int32 iMinPos, int32 iMaxPos,
	                 CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	                 int32 sliderStyle = kBottom);
	CVerticalSlider (const CRect& rect, IControlListener* listener, int32 tag, const CPoint& offsetHandle,
	                 int32 rangeHandle, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	                 int32 sliderStyle = kBottom);
	CLASS_METHODS (CVerticalSlider, CSlider)
};

// A slider that moves left and right; by default the minimum is at the left.
class CHorizontalSlider : public CSlider
{
public:
	CHorizontalSlider (const CRect& rect, IControlListener* listener, int32 tag, int32 iMinPos, int32 iMaxPos,
	                   CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	                   int32 sliderStyle = kLeft);
	CHorizontalSlider (const CRect& rect, IControlListener* listener, int32 tag, const CPoint& offsetHandle,
	                   int32 rangeHandle, CBitmap* handle, CBitmap* background, const CPoint& offset = CPoint (0, 0),
	                   int32 sliderStyle = kLeft);
	CLASS_METHODS (CHorizontalSlider, CSlider)
};

} // namespace VSTGUI
