// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "notificationmode.h"

#include "vstgui/controls/ckickbutton.h"

namespace VSTGUI {

// A momentary bitmap button that tells its listener on press (value 1), on
// release (the minimum) or on both, as its notification mode says. It shows
// pressed while the mouse is held over it; the release notifies wherever the
// mouse is.
class CKickButtonEx : public CKickButton
{
public:
	CKickButtonEx (const CRect& rect, IControlListener* listener, int32 tag, CBitmap* background,
	               const CPoint& offset = CPoint (0, 0));

	void setNotificationMode (int32 mode) { notificationMode = mode; }
	int32 getNotificationMode () const { return notificationMode; }

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	int32 onKeyUp (VstKeyCode& keyCode) override;
	CLASS_METHODS (CKickButtonEx, CKickButton)

protected:
	void press ();
	void release ();

	int32 notificationMode {kNotifyPressAndRelease};
};

} // namespace VSTGUI
