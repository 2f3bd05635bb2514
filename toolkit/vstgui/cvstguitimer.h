// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"

#include <functional>
#include <memory>

namespace VSTGUI {

class CFrame;
class IPlatformTimer;

// A periodic timer on the user-interface thread. On each period it sends
// `kMsgTimer` to its target's notify, or calls its function. Stopping or
// releasing the timer from inside its own callback is safe.
class CVSTGUITimer : public CBaseObject
{
public:
	using CallbackFunc = std::function<void (CVSTGUITimer*)>;

	// The message sent to the target; compare by identity.
	static IdStringPtr kMsgTimer;

	CVSTGUITimer (CBaseObject* target, uint32 fireTimeMs = 100, bool doStart = false);
	CVSTGUITimer (const CallbackFunc& callback, uint32 fireTimeMs = 100, bool doStart = true);
	// A timer on the event loop of an open frame (views use it, so that each
	// of several editors on different host loops ticks on its own); not
	// started.
	CVSTGUITimer (const CallbackFunc& callback, uint32 fireTimeMs, CFrame* frame);
	~CVSTGUITimer () noexcept override;

	virtual bool start ();
	virtual bool stop ();
	bool isRunning () const { return running; }
	// Restarts a running timer with the new period.
	virtual bool setFireTime (uint32 newFireTimeMs);
	uint32 getFireTime () const { return fireTime; }

	// One period elapsed (called by the platform; tests may call it).
	void fire ();

private:
	class Callback;
	uint32 fireTime;
	CBaseObject* target {nullptr}; // not owned: the target owns the timer
	CallbackFunc callbackFunc;
	std::unique_ptr<Callback> platformCallback;
	std::unique_ptr<IPlatformTimer> platformTimer;
	bool running {false};
};

} // namespace VSTGUI
