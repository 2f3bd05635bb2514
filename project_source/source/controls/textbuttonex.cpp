// SPDX-License-Identifier: GPL-3.0-or-later
#include "textbuttonex.h"

#include "vstgui/controls/kickpress.h"

namespace VSTGUI {

namespace {
// Edges count as inside.
bool insideWithEdges (const CRect& r, const CPoint& p)
{
	// With edges inclusive, a release exactly on the right or bottom border still counts as
	// inside.
	return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}
} // namespace

TextButtonEx::TextButtonEx (const CRect& rect, IControlListener* controlListener, int32 controlTag, UTF8StringPtr buttonTitle)
: CTextButton (rect, controlListener, controlTag, buttonTitle, kKickStyle)
{
}

// On/off remembers the value it had at the press. Kick forces 1 and records 1 as the entry state.
// The edit opens before any report.
void TextButtonEx::press ()
{
	if (style == kOnOffStyle)
		pressEntryValue = getValue ();
	else
	{
		setValue (1.f);
		pressEntryValue = 1.f;
	}
	beginEdit ();
	if (style == kKickStyle && notifiesOnPress (notificationMode))
		valueChanged ();
}

// In on/off style, with min 0, max 1 and entry 0, a release inside gives 1 and a release outside
// gives 0 again. In kick style the value always drops to 0.
void TextButtonEx::release (bool inside)
{
	float current = getValue ();
	if (style == kOnOffStyle)
		current = inside ? (pressEntryValue == getMin () ? getMax () : getMin ()) : pressEntryValue;
	else
		current = 0.f;
	setValue (current);
	// An unchanged value, such as an on/off release outside, tells the listener nothing, but the
	// edit still closes.
	if (current != pressEntryValue)
	{
		pressEntryValue = current;
		if (style == kOnOffStyle)
			valueChanged ();
		else
		{
			// Kick style settles on the minimum, which need not be the 0 set above.
			setValue (getMin ());
			if (notifiesOnRelease (notificationMode))
			{
				valueChanged ();
				setDirty (true);
			}
		}
		if (isDirty ())
			invalid ();
	}
	endEdit ();
}

// Only the left button starts a press. The move handler then draws the pressed state at once.
CMouseEventResult TextButtonEx::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	press ();
	return onMouseMoved (where, buttons);
}

CMouseEventResult TextButtonEx::onMouseMoved (CPoint& where, const CButtonState&)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	// On/off: the toggled state inside, the entry state outside. Kick: the
	// entry state (pressed) inside and out, until the release.
	const bool entryIsOn = pressEntryValue != getMin ();
	bool on = entryIsOn;
	if (style == kOnOffStyle && insideWithEdges (getViewSize (), where))
		on = !entryIsOn;
	setValue (on ? getMax () : getMin ());
	invalid ();
	return kMouseEventHandled;
}

CMouseEventResult TextButtonEx::onMouseUp (CPoint& where, const CButtonState&)
{
	if (!isEditing ())
		return kMouseEventNotHandled;
	release (insideWithEdges (getViewSize (), where));
	return kMouseEventHandled;
}

// Any other key gives -1, meaning not handled. A kick button reports as its notification mode
// says.
int32 TextButtonEx::onKeyDown (VstKeyCode& keyCode)
{
	if (!KickPress::isPressKey (keyCode))
		return -1;
	// A key press is a click inside.
	press ();
	release (true);
	invalid ();
	return 1;
}

} // namespace VSTGUI
