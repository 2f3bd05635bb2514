// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ccontrol.h"

namespace VSTGUI {

// A level meter drawn from two bitmaps of the view's size: the lit ("on")
// one shows the level, the unlit ("off") one the rest. The level snaps to
// `nbLed` steps and, when it drops, falls by the decrease step per redraw.
// Vertical meters fill from the bottom, horizontal ones from the left.
class CVuMeter : public CControl
{
public:
	enum Style : int32
	{
		kHorizontal = 1 << 0,
		kVertical = 1 << 1
	};

	CVuMeter (const CRect& rect, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed, int32 meterStyle = kVertical);
	CVuMeter (const CVuMeter& other);

	virtual void setOnBitmap (CBitmap* bitmap);
	CBitmap* getOnBitmap () const { return onBitmap; }
	virtual void setOffBitmap (CBitmap* bitmap);
	CBitmap* getOffBitmap () const { return offBitmap; }
	virtual void setNbLed (int32 count);
	int32 getNbLed () const { return nbLed; }
	virtual void setStyle (int32 newStyle);
	int32 getStyle () const { return style; }
	// How far the shown level may fall per redraw, in value units.
	virtual void setDecreaseStepValue (float step) { decreaseValue = step; }
	float getDecreaseStepValue () const { return decreaseValue; }

	// The lit and unlit parts as last drawn (parent coordinates).
	const CRect& getOnRect () const { return rectOn; }
	const CRect& getOffRect () const { return rectOff; }

	void draw (CDrawContext* context) override;
	void setViewSize (const CRect& rect, bool invalidate = true) override;
	// The held level lives in the old value, so dirtiness is the view's own
	// flag plus a level that still has to fall.
	void setDirty (bool state = true) override;
	bool isDirty () const override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	CLASS_METHODS (CVuMeter, CControl)

protected:
	SharedPointer<CBitmap> onBitmap;
	SharedPointer<CBitmap> offBitmap;
	int32 nbLed;
	int32 style;
	float decreaseValue {0.1f};
	CRect rectOn;
	CRect rectOff;
};

} // namespace VSTGUI
