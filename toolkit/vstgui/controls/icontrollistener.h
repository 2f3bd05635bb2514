// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cbuttonstate.h"

namespace VSTGUI {

class CControl;

// Told by controls about the user's edits and about tag changes.
class IControlListener
{
public:
	virtual ~IControlListener () noexcept = default;
	virtual void valueChanged (CControl* control) = 0;
	// Answers non-zero when it handled a click with modifiers.
	virtual int32 controlModifierClicked (CControl* control, CButtonState button)
	{
		(void)control, (void)button;
		return 0;
	}
	virtual void controlBeginEdit (CControl* control) { (void)control; }
	virtual void controlEndEdit (CControl* control) { (void)control; }
	virtual void controlTagWillChange (CControl* control) { (void)control; }
	virtual void controlTagDidChange (CControl* control) { (void)control; }
};

} // namespace VSTGUI
