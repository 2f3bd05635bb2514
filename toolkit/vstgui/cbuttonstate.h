// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Mouse buttons, keyboard modifiers and the answers of mouse handlers.

#include "vstguibase.h"

namespace VSTGUI {

// Each flag is its own bit, so one int32 can hold buttons, modifiers, the double-click mark and
// the wheel-inversion mark together, combined with "|".
enum CButton : int32
{
	kLButton = 1 << 1,
	kMButton = 1 << 2,
	kRButton = 1 << 3,
	kShift = 1 << 4,
	kControl = 1 << 5,
	kAlt = 1 << 6,
	kApple = 1 << 7, // the "super"/command key
	kButton4 = 1 << 8,
	kButton5 = 1 << 9,
	kDoubleClick = 1 << 10,
	kMouseWheelInverted = 1 << 11
};

class CButtonState
{
public:
	// The constructor is implicit, so a flag combination such as kLButton | kShift can be passed
	// wherever a CButtonState is expected.
	constexpr CButtonState (int32 s = 0) : state (s) {}

	// This keeps only the five button bits and drops modifiers and the double-click and wheel
	// marks. For example, kLButton | kShift | kDoubleClick gives kLButton (2).
	int32 getButtonState () const { return state & (kLButton | kMButton | kRButton | kButton4 | kButton5); }
	// This keeps only Shift, Control, Alt and the command key. For example, kLButton | kShift
	// gives kShift (16).
	int32 getModifierState () const { return state & (kShift | kControl | kAlt | kApple); }
	int32 getState () const { return state; }

	bool isLeftButton () const { return (state & kLButton) != 0; }
	bool isRightButton () const { return (state & kRButton) != 0; }
	bool isDoubleClick () const { return (state & kDoubleClick) != 0; }

	bool operator== (const CButtonState& o) const { return state == o.state; }
	bool operator!= (const CButtonState& o) const { return state != o.state; }
	int32 operator& (int32 mask) const { return state & mask; }
	int32 operator| (int32 mask) const { return state | mask; }
	CButtonState& operator|= (int32 mask)
	{
		state |= mask;
		return *this;
	}
	CButtonState& operator&= (int32 mask)
	{
		state &= mask;
		return *this;
	}
	// The implicit conversion back to int32 lets a state be compared with flags or passed on as a
	// plain value.
	operator int32 () const { return state; }

private:
	int32 state;
};

// CFrame treats only kMouseEventHandled from a mouse observer as consuming the event; any other
// answer lets the next observer and then the views see it.
enum CMouseEventResult
{
	kMouseEventNotImplemented = 0,
	kMouseEventHandled,
	kMouseEventNotHandled,
	kMouseDownEventHandledButDontNeedMovedOrUpEvents,
	kMouseMoveEventHandledButDontNeedMoreEvents
};

enum CMouseWheelAxis
{
	kMouseWheelAxisX = 0,
	kMouseWheelAxisY
};

} // namespace VSTGUI
