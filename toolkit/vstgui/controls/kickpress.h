// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ccontrol.h"

namespace VSTGUI {
namespace KickPress {

// Keys that press a button from the keyboard.
inline bool isPressKey (const VstKeyCode& keyCode)
{
	return keyCode.virt == VKEY_SPACE || keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_ENTER;
}

// Releases a kick press. A press that reached the maximum is the kick: the
// listener sees the press and the return to the minimum; otherwise the value
// just goes back to the minimum.
inline void release (CControl& control)
{
	if (control.getValue () == control.getMax () && control.getMax () != control.getMin ())
	{
		control.valueChanged ();
		control.setValue (control.getMin ());
		control.valueChanged ();
	}
	else
		control.setValue (control.getMin ());
}

} // namespace KickPress
} // namespace VSTGUI
