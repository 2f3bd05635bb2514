// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Which host run loop timers and frames use, and the FUnknown handler
// objects registered with it.

#include "pluginterfaces/gui/iplugview.h"

#include <functional>

namespace VSTGUI {
namespace X11 {

// Frames announce the run loop they were opened with while they are open.
void pushFrameRunLoop (Steinberg::Linux::IRunLoop* runLoop);
void popFrameRunLoop (Steinberg::Linux::IRunLoop* runLoop);

// Told whenever the module-wide run loop changes (timers move over).
class IRunLoopObserver
{
public:
	virtual ~IRunLoopObserver () noexcept = default;
	virtual void runLoopChanged () = 0;
};
void addRunLoopObserver (IRunLoopObserver* observer);
void removeRunLoopObserver (IRunLoopObserver* observer);

// The SDK's interfaces have no virtual destructors by design (objects go
// through release); this class is never deleted through them.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
// An ITimerHandler / IEventHandler that calls a function until detached.
// The host holds references on it; the owner detaches it before it goes, so
// a late call from the host does nothing. A call keeps the object alive for
// its duration, so the owner may detach (and release) it from inside.
class RunLoopHandler : public Steinberg::Linux::ITimerHandler, public Steinberg::Linux::IEventHandler
{
public:
	explicit RunLoopHandler (std::function<void ()> callback);
	void detach () { function = nullptr; }

	void PLUGIN_API onTimer () override;
	void PLUGIN_API onFDIsSet (Steinberg::Linux::FileDescriptor fd) override;

	Steinberg::tresult PLUGIN_API queryInterface (const Steinberg::TUID iid, void** obj) override;
	Steinberg::uint32 PLUGIN_API addRef () override;
	Steinberg::uint32 PLUGIN_API release () override;

private:
	virtual ~RunLoopHandler () noexcept = default;
	void call ();

	std::function<void ()> function;
	Steinberg::uint32 refCount {1};
};
#pragma GCC diagnostic pop

} // namespace X11
} // namespace VSTGUI
