// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Linux: frames and timers run on the run loop that the embedding host
// provides (the VST 3 SDK's Steinberg::Linux::IRunLoop).

#include "../platformtype.h"

#include "pluginterfaces/gui/iplugview.h"

#include <string>

namespace VSTGUI {
namespace X11 {

// Options for CFrame::open on X11.
struct FrameConfig : IPlatformFrameConfig
{
	// The host's run loop for this frame's X connection and redraw timer.
	// Null uses the module-wide run loop (setRunLoop).
	Steinberg::Linux::IRunLoop* runLoop {nullptr};
	// X display to connect to; empty uses $DISPLAY.
	std::string displayName;
};

// The module-wide run loop: frames opened without one in their config and
// all CVSTGUITimers use it. Takes a reference; null clears it. A frame opened
// with its own run loop also makes that the module-wide one while it is open
// when none is set.
void setRunLoop (Steinberg::Linux::IRunLoop* runLoop);
Steinberg::Linux::IRunLoop* getRunLoop ();

} // namespace X11
} // namespace VSTGUI
