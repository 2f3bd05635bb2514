// SPDX-License-Identifier: GPL-3.0-or-later
#include "linuxtimer.h"

#include "x11frameconfig.h"

namespace VSTGUI {
namespace X11 {

Timer::Timer (IPlatformTimerCallback* timerCallback) : callback (timerCallback)
{
	addRunLoopObserver (this);
}

Timer::~Timer () noexcept
{
	removeRunLoopObserver (this);
	stop ();
}

bool Timer::start (uint32 fireTimeMs)
{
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
	if (!running || registeredOn == getRunLoop ())
		return;
	unregisterHandler ();
	registerHandler ();
}

void Timer::registerHandler ()
{
	auto* loop = getRunLoop ();
	if (!loop)
		return; // waits for a run loop
	auto* target = callback;
	handler = new RunLoopHandler ([target] () { target->fire (); });
	if (loop->registerTimer (handler, interval) != Steinberg::kResultOk)
	{
		handler->detach ();
		handler->release ();
		handler = nullptr;
		return;
	}
	loop->addRef ();
	registeredOn = loop;
}

void Timer::unregisterHandler ()
{
	if (!handler)
		return;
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
