// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/cbuttonstate.h"

namespace VSTGUI {

// The modifiers that switch a knob drag between linear and circular: Alt,
// and Super as well, since several Linux window managers keep Alt+drag for
// moving windows.
constexpr int32 kDragModeModifiers = kAlt | kApple;

// Of the mouse buttons, only the left one is down.
inline bool isLeftButtonOnly (const CButtonState& buttons) { return buttons.getButtonState () == kLButton; }

} // namespace VSTGUI
