// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cbaseobject.h"

namespace VSTGUI {

// One entry of an option menu.
class CMenuItem : public CBaseObject
{
public:
	// Bit flags held together in one int32, so an item can carry several; kChecked | kDisabled is
	// 2 | 1 = 3.
	enum Flags : int32
	{
		kNoFlags = 0,
		kDisabled = 1 << 0,
		kChecked = 1 << 1,
		kSeparator = 1 << 2,
		kTitle = 1 << 3 // a heading: shown, not chosen
	};

	// Explicit, so a string never turns into a menu item by implicit conversion.
	explicit CMenuItem (const UTF8String& itemTitle, int32 itemFlags = kNoFlags)
	: title (itemTitle), flags (itemFlags)
	{
	}

	void setTitle (const UTF8String& newTitle) { title = newTitle; }
	const UTF8String& getTitle () const { return title; }
	// Each setter changes only its own bit and leaves the other flags as they were.
	void setEnabled (bool state) { state ? flags &= ~kDisabled : flags |= kDisabled; }
	bool isEnabled () const { return !(flags & kDisabled); }
	void setChecked (bool state) { state ? flags |= kChecked : flags &= ~kChecked; }
	bool isChecked () const { return (flags & kChecked) != 0; }
	void setIsTitle (bool state) { state ? flags |= kTitle : flags &= ~kTitle; }
	bool isTitle () const { return (flags & kTitle) != 0; }
	// No setter changes the separator bit, so it stays as the constructor set it.
	bool isSeparator () const { return (flags & kSeparator) != 0; }
	// Whether the user can choose it.
	bool isSelectable () const { return isEnabled () && !isSeparator () && !isTitle (); }

private:
	UTF8String title;
	int32 flags;
};

} // namespace VSTGUI
