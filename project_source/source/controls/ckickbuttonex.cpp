// SPDX-License-Identifier: GPL-3.0-or-later
#include "ckickbuttonex.h"

#include "vstgui/controls/kickpress.h"

namespace VSTGUI {

CKickButtonEx::CKickButtonEx (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                              CBitmap* backgroundBitmap, const CPoint& offset)
: CKickButton (rect, controlListener, controlTag, backgroundBitmap, offset)
{
}

void CKickButtonEx::press ()
{
	setValue (1.f);
	// The edit opens after the value is set and stays open until release, so isEditing tells the
	// mouse-up and key handlers whether a press is held.
	entryState = 1.f;
	beginEdit ();
	if (notifiesOnPress (notificationMode))
	{
		valueChanged ();
		if (isDirty ())
			invalid ();
	}
}

void CKickButtonEx::release ()
{
	setValue (getMin ());
	if (notifiesOnRelease (notificationMode))
		valueChanged ();
	// The button is redrawn after release whether or not the listener is told.
	if (isDirty ())
		invalid ();
	endEdit ();
}

CMouseEventResult CKickButtonEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// The base class's movement handling picks the pressed or released look from where the mouse
	// is.
	press ();
	// Shows pressed inside, released outside.
	return CKickButton::onMouseMoved (where, buttons);
}

CMouseEventResult CKickButtonEx::onMouseUp (CPoint&, const CButtonState&)
{
	// A mouse-up without a press that opened an edit is ignored.
	if (!isEditing ())
		return kMouseEventNotHandled;
	release ();
	return kMouseEventHandled;
}

int32 CKickButtonEx::onKeyDown (VstKeyCode& keyCode)
{
	// Other keys are left for other views to handle.
	if (!KickPress::isPressKey (keyCode))
		return -1;
	// Auto-repeated key-downs while the key is held do not press again.
	if (!isEditing ())
		press ();
	return 1;
}

int32 CKickButtonEx::onKeyUp (VstKeyCode& keyCode)
{
	if (!KickPress::isPressKey (keyCode))
		return -1;
	if (isEditing ())
		release ();
	return 1;
}

} // namespace VSTGUI
