// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/vstguibase.h"

#include <string>

namespace VSTGUI {

// When a momentary button tells its listener.
enum NotificationMode : int32
{
	kNotifyPressAndRelease = 0, // names ending in "DU"
	kNotifyRelease = 1,         // names ending in "U", or without a suffix
	kNotifyPress = 2            // names ending in "D"
};

inline bool notifiesOnPress (int32 mode) { return mode == kNotifyPressAndRelease || mode == kNotifyPress; }
inline bool notifiesOnRelease (int32 mode) { return mode == kNotifyPressAndRelease || mode == kNotifyRelease; }

// The mode a button name's suffix asks for, after `base` ("CustomKickButton"
// + "DU", "U", "D" or nothing); -1 when the name is none of those.
inline int32 notificationModeForName (const std::string& name, const std::string& base)
{
	if (name.compare (0, base.size (), base) != 0)
		return -1;
	const std::string suffix = name.substr (base.size ());
	if (suffix == "DU")
		return kNotifyPressAndRelease;
	if (suffix == "D")
		return kNotifyPress;
	if (suffix.empty () || suffix == "U")
		return kNotifyRelease;
	return -1;
}

} // namespace VSTGUI
