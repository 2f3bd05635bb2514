// SPDX-License-Identifier: GPL-3.0-or-later
#include "linuxtimer.h"

#include "x11frameconfig.h"

namespace VSTGUI {
namespace X11 {

// The timer registers as an observer right away. A timer started before any loop exists is then
// registered through runLoopChanged once a loop appears.
Timer::Timer (IPlatformTimerCallback* timerCallback) : callback (timerCallback)
{
	addRunLoopObserver (this);
}

// A frame's timer holds a reference on that frame's loop and never becomes an observer, so
// module-wide changes never move it.
Timer::Timer (IPlatformTimerCallback* timerCallback, Steinberg::Linux::IRunLoop* frameRunLoop)
: callback (timerCallback), ownRunLoop (frameRunLoop)
{
	ownRunLoop->addRef ();
}

Timer::~Timer () noexcept
{
	// The observer is removed before stop, so a loop change can no longer reach a timer that is
	// being destroyed.
	if (!ownRunLoop)
		removeRunLoopObserver (this);
	stop ();
	if (ownRunLoop)
		ownRunLoop->release ();
}

Steinberg::Linux::IRunLoop* Timer::currentRunLoop () const
{
	return ownRunLoop ? ownRunLoop : getRunLoop ();
}

bool Timer::start (uint32 fireTimeMs)
{
	// On a restart, the old handler is unregistered before one with the new interval is
	// registered.
	if (running)
		stop ();
	interval = fireTimeMs;
	running = true;
	registerHandler ();
	return true;
}

bool Timer::stop ()
{
	running = false;
	unregisterHandler ();
	return true;
}

void Timer::runLoopChanged ()
{
	// Only a running timer moves, and only when its loop really differs from the current one.
	if (!running || registeredOn == currentRunLoop ())
		return;
	unregisterHandler ();
	registerHandler ();
}

void Timer::registerHandler ()
{
	auto* loop = currentRunLoop ();
	if (!loop)
		return; // waits for a run loop
	auto* target = callback;
	handler = new RunLoopHandler ([target] () { target->fire (); });
	// If the loop refuses the handler, the handler is dropped. The timer stays `running` but
	// unregistered until the next start or loop change.
	if (loop->registerTimer (handler, interval) != Steinberg::kResultOk)
	{
		handler->detach ();
		handler->release ();
		handler = nullptr;
		return;
	}
	// The reference on `registeredOn` keeps the loop alive until unregisterHandler can unregister
	// from it.
	loop->addRef ();
	registeredOn = loop;
}

void Timer::unregisterHandler ()
{
	if (!handler)
		return;
	// The handler is detached first, so a call the host still delivers does nothing.
	handler->detach ();
	if (registeredOn)
	{
		registeredOn->unregisterTimer (handler);
		registeredOn->release ();
		registeredOn = nullptr;
	}
	handler->release ();
	handler = nullptr;
}

} // namespace X11
} // namespace VSTGUI
