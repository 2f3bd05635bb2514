// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../iplatformtimer.h"
#include "runloopregistry.h"

namespace VSTGUI {
namespace X11 {

// A timer on the module-wide host run loop. Started before any run loop is
// known, it starts running as soon as one appears; it moves to a new run
// loop when the module-wide one changes. A timer made for one frame stays on
// that frame's loop instead.
class Timer : public IPlatformTimer, public IRunLoopObserver
{
public:
	explicit Timer (IPlatformTimerCallback* callback);
	Timer (IPlatformTimerCallback* callback, Steinberg::Linux::IRunLoop* frameRunLoop);
	~Timer () noexcept override;

	bool start (uint32 fireTimeMs) override;
	bool stop () override;
	void runLoopChanged () override;

private:
	void registerHandler ();
	void unregisterHandler ();

	Steinberg::Linux::IRunLoop* currentRunLoop () const;

	IPlatformTimerCallback* callback;
	Steinberg::Linux::IRunLoop* ownRunLoop {nullptr}; // one reference held
	RunLoopHandler* handler {nullptr};
	Steinberg::Linux::IRunLoop* registeredOn {nullptr};
	uint32 interval {0};
	bool running {false};
};

} // namespace X11
} // namespace VSTGUI
