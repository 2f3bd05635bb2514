// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstkeycode.h"

namespace VSTGUI {

class CFrame;

// Sees the frame's key events before the views do. Answers 1 when it used
// the key, -1 when not.
class IKeyboardHook
{
public:
	virtual ~IKeyboardHook () noexcept = default;
	virtual int32 onKeyDown (const VstKeyCode& code, CFrame* frame)
	{
		(void)code, (void)frame;
		return -1;
	}
	virtual int32 onKeyUp (const VstKeyCode& code, CFrame* frame)
	{
		(void)code, (void)frame;
		return -1;
	}
};

} // namespace VSTGUI
