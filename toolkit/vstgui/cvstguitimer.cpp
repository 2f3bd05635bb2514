// SPDX-License-Identifier: GPL-3.0-or-later
#include "cvstguitimer.h"

#include "cframe.h"
#include "platform/iplatformfactory.h"
#include "platform/iplatformframe.h"

namespace VSTGUI {

IdStringPtr CVSTGUITimer::kMsgTimer = "timer fired";

// Passes platform ticks on to the timer through a plain pointer. The timer owns this object in
// `platformCallback`.
class CVSTGUITimer::Callback : public IPlatformTimerCallback
{
public:
	explicit Callback (CVSTGUITimer* t) : timer (t) {}
	void fire () override { timer->fire (); }

private:
	CVSTGUITimer* timer;
};

CVSTGUITimer::CVSTGUITimer (CBaseObject* timerTarget, uint32 fireTimeMs, bool doStart)
: fireTime (fireTimeMs), target (timerTarget)
{
	if (doStart)
		start ();
}

CVSTGUITimer::CVSTGUITimer (const CallbackFunc& callback, uint32 fireTimeMs, bool doStart)
: fireTime (fireTimeMs), callbackFunc (callback)
{
	if (doStart)
		start ();
}

// Tries to create the timer on the frame's event loop but does not start it. If the frame, its
// platform frame or that timer is missing, `start` later falls back to the factory's timer.
CVSTGUITimer::CVSTGUITimer (const CallbackFunc& callback, uint32 fireTimeMs, CFrame* frame)
: fireTime (fireTimeMs), callbackFunc (callback)
{
	if (auto* platformFrame = frame ? frame->getPlatformFrame () : nullptr)
	{
		platformCallback = std::make_unique<Callback> (this);
		platformTimer = platformFrame->createTimer (platformCallback.get ());
	}
}

CVSTGUITimer::~CVSTGUITimer () noexcept
{
	stop ();
}

// Starting an already running timer answers true. The callback and the platform timer are made
// once and kept across stop and start, and a period of 0 is passed as 1 ms.
bool CVSTGUITimer::start ()
{
	if (running)
		return true;
	if (!platformCallback)
		platformCallback = std::make_unique<Callback> (this);
	if (!platformTimer)
		platformTimer = getPlatformFactory ().createTimer (platformCallback.get ());
	if (!platformTimer || !platformTimer->start (fireTime > 0 ? fireTime : 1))
		return false;
	running = true;
	return true;
}

bool CVSTGUITimer::stop ()
{
	if (!running)
		return true;
	// The flag is cleared first, so a tick that arrives during the stop is ignored by `fire`.
	running = false;
	if (platformTimer)
		platformTimer->stop ();
	return true;
}

// A running timer is stopped and started again to apply the new period; a stopped one only stores
// it.
bool CVSTGUITimer::setFireTime (uint32 newFireTimeMs)
{
	if (newFireTimeMs == fireTime)
		return true;
	fireTime = newFireTimeMs;
	if (running)
	{
		stop ();
		return start ();
	}
	return true;
}

void CVSTGUITimer::fire ()
{
	if (!running)
		return;
	// The target may stop or release this timer from inside the callback.
	SharedPointer<CVSTGUITimer> guard (this);
	if (callbackFunc)
	{
		// The function is copied so it stays alive for the call even if the callback releases the
		// timer's own copy. A function takes priority over the target.
		auto f = callbackFunc;
		f (this);
	}
	else if (target)
		target->notify (this, kMsgTimer);
}

} // namespace VSTGUI
