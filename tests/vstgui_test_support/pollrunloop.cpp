// SPDX-License-Identifier: GPL-3.0-or-later
#include "pollrunloop.h"

#include <algorithm>
#include <poll.h>
#include <time.h>

namespace VstguiTestSupport {

using namespace Steinberg;

// Milliseconds from the monotonic clock, which changes to the wall clock do not move; for example,
// 3 s and 250000000 ns give 3250.
uint64_t nowMs ()
{
	timespec t {};
	clock_gettime (CLOCK_MONOTONIC, &t);
	return static_cast<uint64_t> (t.tv_sec) * 1000u + static_cast<uint64_t> (t.tv_nsec / 1000000);
}

// Each registration took one reference, so each remaining entry gives one back; a handler
// registered as both event handler and timer is released twice.
PollRunLoop::~PollRunLoop ()
{
	for (auto& e : eventHandlers)
		e.handler->release ();
	for (auto& t : timers)
		t.handler->release ();
}

tresult PLUGIN_API PollRunLoop::registerEventHandler (Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
	if (!handler || fd < 0)
		return kInvalidArgument;
	handler->addRef ();
	// Ids come from one counter shared with timers and are never reused, so an entry removed and
	// added again during a pass gets a new id and is not mistaken for the old one; registering the
	// same handler twice makes two entries, each with its own reference.
	eventHandlers.push_back ({handler, fd, nextId++});
	return kResultOk;
}

tresult PLUGIN_API PollRunLoop::unregisterEventHandler (Linux::IEventHandler* handler)
{
	auto it = std::find_if (eventHandlers.begin (), eventHandlers.end (),
	                        [handler] (const EventEntry& e) { return e.handler == handler; });
	if (it == eventHandlers.end ())
		return kResultFalse;
	// Only the first matching entry is removed, and its reference is given back after the erase.
	eventHandlers.erase (it);
	handler->release ();
	return kResultOk;
}

tresult PLUGIN_API PollRunLoop::registerTimer (Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
	if (!handler)
		return kInvalidArgument;
	handler->addRef ();
	// A zero interval becomes 1 ms so that the next due time always moves forward; the first call
	// comes one interval after registering.
	const uint64_t interval = milliseconds > 0 ? milliseconds : 1;
	timers.push_back ({handler, interval, nowMs () + interval, nextId++});
	return kResultOk;
}

tresult PLUGIN_API PollRunLoop::unregisterTimer (Linux::ITimerHandler* handler)
{
	auto it = std::find_if (timers.begin (), timers.end (),
	                        [handler] (const TimerEntry& t) { return t.handler == handler; });
	if (it == timers.end ())
		return kResultFalse;
	timers.erase (it);
	handler->release ();
	return kResultOk;
}

tresult PLUGIN_API PollRunLoop::queryInterface (const TUID queried, void** obj)
{
	if (!obj)
		return kInvalidArgument;
	if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, Linux::IRunLoop::iid))
	{
		// The caller receives a reference and must release it.
		addRef ();
		*obj = static_cast<Linux::IRunLoop*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

bool PollRunLoop::eventRegistered (uint64_t id) const
{
	return std::any_of (eventHandlers.begin (), eventHandlers.end (),
	                    [id] (const EventEntry& e) { return e.id == id; });
}

PollRunLoop::TimerEntry* PollRunLoop::findTimer (uint64_t id)
{
	for (auto& t : timers)
		if (t.id == id)
			return &t;
	return nullptr;
}

void PollRunLoop::runOnce (int maxWaitMs)
{
	const uint64_t now = nowMs ();
	int wait = maxWaitMs;
	// Poll no longer than until the earliest timer is due: with maxWaitMs 50 and a timer due in 12
	// ms, wait is 12, and an overdue timer makes it 0.
	for (const auto& t : timers)
		wait = std::min<int> (wait, t.dueMs <= now ? 0 : static_cast<int> (t.dueMs - now));

	std::vector<pollfd> fds;
	// Callbacks may change eventHandlers, so the pass works on a copy whose order matches fds
	// index for index.
	std::vector<EventEntry> polled = eventHandlers;
	for (const auto& e : polled)
		fds.push_back ({e.fd, POLLIN, 0});
	// A negative maxWaitMs becomes 0, so poll does not block.
	const int ready = poll (fds.data (), fds.size (), wait < 0 ? 0 : wait);

	// Handlers may unregister themselves or others from inside a callback:
	// each is checked again just before it is called, and kept alive while
	// it runs.
	if (ready > 0)
	{
		for (size_t i = 0; i < polled.size (); ++i)
		{
			// POLLHUP and POLLERR count as ready, so a hung-up writer still reaches the handler; a
			// descriptor that was itself closed reports POLLNVAL, which is not in the mask, so its
			// handler is not called.
			if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)) || !eventRegistered (polled[i].id))
				continue;
			auto* handler = polled[i].handler;
			// The extra reference keeps the handler alive while its callback runs, even if it
			// unregisters itself.
			handler->addRef ();
			handler->onFDIsSet (polled[i].fd);
			handler->release ();
		}
	}

	// Timers are checked after the descriptor callbacks, so time spent in those callbacks counts
	// toward them.
	const uint64_t after = nowMs ();
	// Due timers are collected by id first: callbacks may erase or add timers and move the
	// entries, so each id is looked up again and skipped if gone, and timers added in this pass
	// wait for the next one.
	std::vector<uint64_t> due;
	for (const auto& t : timers)
		if (t.dueMs <= after)
			due.push_back (t.id);
	for (auto id : due)
	{
		TimerEntry* entry = findTimer (id);
		if (!entry)
			continue;
		// The next due time counts from now, not from the missed time, so a late timer fires once
		// instead of catching up in a burst.
		entry->dueMs = after + entry->intervalMs;
		auto* handler = entry->handler;
		handler->addRef ();
		handler->onTimer ();
		handler->release ();
	}
}

bool PollRunLoop::runUntil (const std::function<bool ()>& done, int limitMs)
{
	const uint64_t end = nowMs () + static_cast<uint64_t> (limitMs);
	while (!done ())
	{
		const uint64_t now = nowMs ();
		// At the deadline done gets one last check, so a condition met in the final pass still
		// counts.
		if (now >= end)
			return done ();
		// Each pass waits at most 50 ms and never past the deadline, so done is rechecked at least
		// that often.
		runOnce (static_cast<int> (std::min<uint64_t> (end - now, 50)));
	}
	return true;
}

} // namespace VstguiTestSupport
