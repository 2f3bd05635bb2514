// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A run loop as a Linux VST 3 host provides it: poll() over the registered
// file descriptors plus periodic timers, all on the calling thread.

#include "pluginterfaces/gui/iplugview.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace VstguiTestSupport {

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class PollRunLoop : public Steinberg::Linux::IRunLoop
{
public:
	PollRunLoop () = default;
	~PollRunLoop ();
	PollRunLoop (const PollRunLoop&) = delete;
	PollRunLoop& operator= (const PollRunLoop&) = delete;

	Steinberg::tresult PLUGIN_API registerEventHandler (Steinberg::Linux::IEventHandler* handler,
	                                                    Steinberg::Linux::FileDescriptor fd) override;
	Steinberg::tresult PLUGIN_API unregisterEventHandler (Steinberg::Linux::IEventHandler* handler) override;
	Steinberg::tresult PLUGIN_API registerTimer (Steinberg::Linux::ITimerHandler* handler,
	                                             Steinberg::Linux::TimerInterval milliseconds) override;
	Steinberg::tresult PLUGIN_API unregisterTimer (Steinberg::Linux::ITimerHandler* handler) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	// The loop belongs to the test; references are counted, never freed.
	Steinberg::uint32 PLUGIN_API addRef () override { return ++refCount; }
	Steinberg::uint32 PLUGIN_API release () override { return --refCount; }

	// Waits up to `maxWaitMs` for a readable descriptor or a due timer and
	// dispatches what is ready.
	void runOnce (int maxWaitMs);
	// Runs until `done` answers true or `limitMs` passed; answers `done ()`.
	bool runUntil (const std::function<bool ()>& done, int limitMs);

	size_t eventHandlerCount () const { return eventHandlers.size (); }
	size_t timerCount () const { return timers.size (); }
	Steinberg::uint32 references () const { return refCount; }

private:
	struct EventEntry
	{
		Steinberg::Linux::IEventHandler* handler;
		int fd;
		uint64_t id;
	};
	struct TimerEntry
	{
		Steinberg::Linux::ITimerHandler* handler;
		uint64_t intervalMs;
		uint64_t dueMs;
		uint64_t id;
	};
	bool eventRegistered (uint64_t id) const;
	TimerEntry* findTimer (uint64_t id);

	std::vector<EventEntry> eventHandlers;
	std::vector<TimerEntry> timers;
	uint64_t nextId {1};
	Steinberg::uint32 refCount {1};
};
#pragma GCC diagnostic pop

uint64_t nowMs ();

} // namespace VstguiTestSupport
