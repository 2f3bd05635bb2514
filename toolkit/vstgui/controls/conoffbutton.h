// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ccontrol.h"
#include "imultibitmapcontrol.h"

namespace VSTGUI {

// A switch drawn from a two-frame strip (off on top, on below). Each click
// toggles it between its minimum and maximum and tells the listener.
class COnOffButton : public CControl, public IMultiBitmapControl
{
public:
	COnOffButton (const CRect& rect, IControlListener* listener = nullptr, int32 tag = -1,
	              CBitmap* background = nullptr, int32 buttonStyle = 0);
	COnOffButton (const COnOffButton& other);

	// On when the value lies in the upper half of the range.
	bool isOn () const { return getValueNormalized () > 0.5f; }
	// Switches and tells the listener, as a click does.
	void toggle ();

	int32 getStyle () const { return style; }
	void setStyle (int32 newStyle) { style = newStyle; }

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

	void setHeightOfOneImage (const CCoord& height) override;
	void autoComputeHeightOfOneImage () override;
	CLASS_METHODS (COnOffButton, CControl)

protected:
	int32 style {0};
};

} // namespace VSTGUI
