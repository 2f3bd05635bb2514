// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace VSTGUI {

class CCommandMenuItem;

// Receives the commands of menu items that carry a command.
class ICommandMenuItemTarget
{
public:
	virtual ~ICommandMenuItemTarget () noexcept = default;
	// Before the menu shows: may enable, disable or check the item.
	virtual bool validateCommandMenuItem (CCommandMenuItem* item) = 0;
	virtual bool onCommandMenuItemSelected (CCommandMenuItem* item) = 0;
};

} // namespace VSTGUI
