// SPDX-License-Identifier: GPL-3.0-or-later
#include "runloopregistry.h"

#include "x11frameconfig.h"

#include <algorithm>
#include <vector>

namespace VSTGUI {
namespace X11 {

using Steinberg::Linux::IRunLoop;

namespace {

// Module-wide run-loop state. A loop set with setRunLoop wins; otherwise the loop of the most
// recently opened frame still open is used.
struct Registry
{
	IRunLoop* explicitLoop {nullptr};
	std::vector<IRunLoop*> frameLoops; // one entry (and reference) per open frame
	std::vector<IRunLoopObserver*> observers;

	IRunLoop* current () const
	{
		if (explicitLoop)
			return explicitLoop;
		// Example: frames A and then B open, so the current loop is B's. When B closes it is A's
		// again, and with none open it is null.
		return frameLoops.empty () ? nullptr : frameLoops.back ();
	}
	void changed ()
	{
		// Iterates over a copy, because runLoopChanged may add or remove observers. Each observer
		// is checked against the live list, so one removed meanwhile is not called.
		auto copy = observers;
		for (auto* o : copy)
			if (std::find (observers.begin (), observers.end (), o) != observers.end ())
				o->runLoopChanged ();
	}
};

Registry& registry ()
{
	static Registry instance;
	return instance;
}

} // namespace

void setRunLoop (IRunLoop* runLoop)
{
	auto& reg = registry ();
	// Setting the same loop again changes nothing, and it avoids an addRef and release on it.
	if (runLoop == reg.explicitLoop)
		return;
	IRunLoop* before = reg.current ();
	if (runLoop)
		runLoop->addRef ();
	IRunLoop* old = reg.explicitLoop;
	reg.explicitLoop = runLoop;
	// Observers are told only when the effective loop changes. An explicit loop equal to the top
	// frame's loop tells nobody.
	if (reg.current () != before)
		reg.changed ();
	// The old loop is released last, after the observers have moved their timers off it.
	if (old)
		old->release ();
}

IRunLoop* getRunLoop ()
{
	return registry ().current ();
}

void pushFrameRunLoop (IRunLoop* runLoop)
{
	if (!runLoop)
		return;
	auto& reg = registry ();
	IRunLoop* before = reg.current ();
	runLoop->addRef ();
	reg.frameLoops.push_back (runLoop);
	if (reg.current () != before)
		reg.changed ();
}

void popFrameRunLoop (IRunLoop* runLoop)
{
	auto& reg = registry ();
	// Searches from the back, so the latest push of that loop is removed. `std::next (it).base ()`
	// is the forward iterator to that same element.
	auto it = std::find (reg.frameLoops.rbegin (), reg.frameLoops.rend (), runLoop);
	if (it == reg.frameLoops.rend ())
		return;
	IRunLoop* before = reg.current ();
	reg.frameLoops.erase (std::next (it).base ());
	if (reg.current () != before)
		reg.changed ();
	// Released after the observers have been told, matching the addRef in pushFrameRunLoop.
	runLoop->release ();
}

void addRunLoopObserver (IRunLoopObserver* observer)
{
	// Duplicates are not checked. removeRunLoopObserver removes every copy.
	registry ().observers.push_back (observer);
}

void removeRunLoopObserver (IRunLoopObserver* observer)
{
	auto& list = registry ().observers;
	list.erase (std::remove (list.begin (), list.end (), observer), list.end ());
}

RunLoopHandler::RunLoopHandler (std::function<void ()> callback) : function (std::move (callback)) {}

void RunLoopHandler::call ()
{
	if (!function)
		return;
	// The handler holds a reference on itself and runs a copy of the function. An owner that
	// detaches and releases it from inside the call destroys neither while it runs.
	addRef ();
	auto f = function; // the owner may detach while it runs
	f ();
	release ();
}

void PLUGIN_API RunLoopHandler::onTimer ()
{
	call ();
}

void PLUGIN_API RunLoopHandler::onFDIsSet (Steinberg::Linux::FileDescriptor)
{
	call ();
}

Steinberg::tresult PLUGIN_API RunLoopHandler::queryInterface (const Steinberg::TUID queried, void** obj)
{
	using namespace Steinberg;
	if (!obj)
		return kInvalidArgument;
	// FUnknown is answered with the ITimerHandler base, which makes one fixed identity for the
	// object.
	if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, Linux::ITimerHandler::iid))
	{
		addRef ();
		*obj = static_cast<Linux::ITimerHandler*> (this);
		return kResultOk;
	}
	if (FUnknownPrivate::iidEqual (queried, Linux::IEventHandler::iid))
	{
		addRef ();
		*obj = static_cast<Linux::IEventHandler*> (this);
		return kResultOk;
	}
	*obj = nullptr;
	return kNoInterface;
}

Steinberg::uint32 PLUGIN_API RunLoopHandler::addRef ()
{
	return ++refCount;
}

Steinberg::uint32 PLUGIN_API RunLoopHandler::release ()
{
	const auto count = --refCount;
	// The count starts at 1, which belongs to the creator. The object deletes itself when the last
	// reference goes.
	if (count == 0)
		delete this;
	return count;
}

} // namespace X11
} // namespace VSTGUI
