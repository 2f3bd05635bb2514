// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ccontrol.h"
#include "imultibitmapcontrol.h"

namespace VSTGUI {

// A momentary button drawn from a two-frame strip (released on top, pressed
// below). It shows pressed while the mouse is held down over it; released
// over it, it tells the listener the maximum and then the minimum (a kick);
// released elsewhere it tells nothing.
class CKickButton : public CControl, public IMultiBitmapControl
{
public:
	CKickButton (const CRect& rect, IControlListener* listener, int32 tag, CBitmap* background,
	             const CPoint& offset = CPoint (0, 0));
	CKickButton (const CRect& rect, IControlListener* listener, int32 tag, CCoord heightOfOneImage,
	             CBitmap* background, const CPoint& offset = CPoint (0, 0));
	CKickButton (const CKickButton& other);

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	int32 onKeyUp (VstKeyCode& keyCode) override;

	void setHeightOfOneImage (const CCoord& height) override;
	void autoComputeHeightOfOneImage () override;
	CLASS_METHODS (CKickButton, CControl)

protected:
	// The value when the press began.
	float entryState {0.f};
};

} // namespace VSTGUI
