// SPDX-License-Identifier: GPL-3.0-or-later
#include "conoffbutton.h"

#include "../cdrawcontext.h"

namespace VSTGUI {

COnOffButton::COnOffButton (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                            CBitmap* backgroundBitmap, int32 buttonStyle)
: CControl (rect, controlListener, controlTag, backgroundBitmap), style (buttonStyle)
{
	// The strip is two frames, each as tall as the view; the on frame is drawn one frame lower.
	heightOfOneImage = rect.getHeight ();
	subPixmaps = 2;
	setWantsFocus (false);
}

COnOffButton::COnOffButton (const COnOffButton& other)
: CControl (other), IMultiBitmapControl (other), style (other.style)
{
}

void COnOffButton::setHeightOfOneImage (const CCoord& height)
{
	IMultiBitmapControl::setHeightOfOneImage (height);
	setDirty (true);
}

void COnOffButton::autoComputeHeightOfOneImage ()
{
	auto* bitmap = getBackground ();
	// A 60-pixel strip with two sub-pixmaps gives 30-pixel frames; with no bitmap, or with zero
	// sub-pixmaps, the height is left unchanged.
	if (bitmap && subPixmaps > 0)
		heightOfOneImage = bitmap->getHeight () / subPixmaps;
}

void COnOffButton::draw (CDrawContext* context)
{
	if (auto* bitmap = getDrawBackground ())
	{
		// A frame height of zero or less falls back to the view height.
		const CCoord frameHeight = heightOfOneImage > 0. ? heightOfOneImage : getHeight ();
		CPoint where (backOffset);
		if (isOn ())
			where.y += frameHeight;
		context->drawBitmap (bitmap, getViewSize (), where, getAlphaValue ());
	}
	setDirty (false);
}

void COnOffButton::toggle ()
{
	beginEdit ();
	// isOn tests the normalized midpoint, so any value in the upper half goes to min; in a 0..1
	// range, 0.7 becomes 0.
	setValue (isOn () ? getMin () : getMax ());
	// The redraw is asked for before the listener is told, and the whole switch is one begin and
	// end pair.
	invalid ();
	valueChanged ();
	endEdit ();
}

CMouseEventResult COnOffButton::onMouseDown (CPoint&, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	toggle ();
	// The toggle is done on the press, so no move or up events are needed.
	return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

bool COnOffButton::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
	// A switch has two states; the wheel would leave it between them.
	return false;
}

int32 COnOffButton::onKeyDown (VstKeyCode& keyCode)
{
	if (keyCode.virt != VKEY_SPACE && keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_ENTER)
		return -1;
	toggle ();
	return 1;
}

} // namespace VSTGUI
