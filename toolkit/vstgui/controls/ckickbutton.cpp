// SPDX-License-Identifier: GPL-3.0-or-later
#include "ckickbutton.h"

#include "../cdrawcontext.h"

namespace VSTGUI {

CKickButton::CKickButton (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                          CBitmap* backgroundBitmap, const CPoint& offset)
: CControl (rect, controlListener, controlTag, backgroundBitmap)
{
	setBackOffset (offset);
	// By default one frame is as tall as the view; draw moves down one frame for the pressed look.
	heightOfOneImage = rect.getHeight ();
	subPixmaps = 2;
	setWantsFocus (false);
}

CKickButton::CKickButton (const CRect& rect, IControlListener* controlListener, int32 controlTag, CCoord frameHeight,
                          CBitmap* backgroundBitmap, const CPoint& offset)
: CKickButton (rect, controlListener, controlTag, backgroundBitmap, offset)
{
	// Runs the other constructor first, then replaces its frame height with the given one.
	heightOfOneImage = frameHeight;
}

CKickButton::CKickButton (const CKickButton& other)
: CControl (other), IMultiBitmapControl (other), entryState (other.entryState)
{
}

void CKickButton::setHeightOfOneImage (const CCoord& height)
{
	IMultiBitmapControl::setHeightOfOneImage (height);
	setDirty (true);
}

void CKickButton::autoComputeHeightOfOneImage ()
{
	auto* bitmap = getBackground ();
	// A 40-pixel strip with two sub-pixmaps gives 20-pixel frames; with no bitmap, or with zero
	// sub-pixmaps, the height is left unchanged.
	if (bitmap && subPixmaps > 0)
		heightOfOneImage = bitmap->getHeight () / subPixmaps;
}

void CKickButton::draw (CDrawContext* context)
{
	if (auto* bitmap = getDrawBackground ())
	{
		// A frame height of zero or less falls back to the view height.
		const CCoord frameHeight = heightOfOneImage > 0. ? heightOfOneImage : getHeight ();
		CPoint where (backOffset);
		if (getValueNormalized () > 0.5f)
			where.y += frameHeight;
		context->drawBitmap (bitmap, getViewSize (), where, getAlphaValue ());
	}
	setDirty (false);
}

CMouseEventResult CKickButton::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	entryState = getValue ();
	beginEdit ();
	// The press point is handled as a move, so the button shows pressed at once.
	return onMouseMoved (where, buttons);
}

CMouseEventResult CKickButton::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	(void)buttons;
	// Over the view it shows max (pressed), elsewhere min, so dragging off drops the pressed look
	// without ending the edit.
	const float shown = getViewSize ().pointInside (where) ? getMax () : getMin ();
	if (shown != getValue ())
	{
		setValue (shown);
		invalid ();
	}
	return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseUp (CPoint& where, const CButtonState& buttons)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	// The release point updates the value first, so a release outside reads min and sends nothing.
	onMouseMoved (where, buttons);
	// When max equals min a press cannot show, so nothing is reported.
	if (getValue () == getMax () && getMax () != getMin ())
	{
		// The kick: the listener sees the press and the return.
		valueChanged ();
		setValue (getMin ());
		valueChanged ();
	}
	else
		setValue (getMin ());
	invalid ();
	endEdit ();
	return kMouseEventHandled;
}

CMouseEventResult CKickButton::onMouseCancel ()
{
	if (isEditing ())
	{
		// A cancelled press returns to min without telling the listener, since no kick happened.
		setValue (getMin ());
		invalid ();
		endEdit ();
	}
	return kMouseEventHandled;
}

bool CKickButton::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
	// Returns false because a momentary button has no value to step.
	return false;
}

int32 CKickButton::onKeyDown (VstKeyCode& keyCode)
{
	if (keyCode.virt != VKEY_SPACE && keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_ENTER)
		return -1;
	// Further key-downs while a press is active change nothing.
	if (!isEditing ())
	{
		entryState = getValue ();
		beginEdit ();
		setValue (getMax ());
		invalid ();
	}
	return 1;
}

int32 CKickButton::onKeyUp (VstKeyCode& keyCode)
{
	if (keyCode.virt != VKEY_SPACE && keyCode.virt != VKEY_RETURN && keyCode.virt != VKEY_ENTER)
		return -1;
	if (isEditing ())
	{
		// The kick happens on key release: the listener is told max, then min.
		valueChanged ();
		setValue (getMin ());
		valueChanged ();
		invalid ();
		endEdit ();
	}
	return 1;
}

} // namespace VSTGUI
