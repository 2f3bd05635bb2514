// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notificationmode.h"

#include "vstgui/controls/ctextbutton.h"

namespace VSTGUI {

// A vector text button with notification modes. In kick style it tells its
// listener on press (value 1), on release (the minimum) or both, and stays
// pressed while the mouse is dragged out of it; in on/off style it toggles
// when released inside and tells its listener once. It is drawn highlighted
// whenever its value is above one half.
class TextButtonEx : public CTextButton
{
public:
	TextButtonEx (const CRect& rect, IControlListener* listener, int32 tag, UTF8StringPtr title);

	void setNotificationMode (int32 mode) { notificationMode = mode; }
	int32 getNotificationMode () const { return notificationMode; }

	bool isHighlighted () const override { return getValue () > 0.5f; }
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	CLASS_METHODS (TextButtonEx, CTextButton)

protected:
	// The start and the end of a press; `inside`: where the release is.
	void press ();
	void release (bool inside);

	float pressEntryValue {0.f};
	int32 notificationMode {kNotifyPressAndRelease};
};

} // namespace VSTGUI
