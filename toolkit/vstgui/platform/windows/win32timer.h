// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../iplatformtimer.h"

#include <cstdint>

namespace VSTGUI {
namespace Win32 {

// A timer of the thread that starts it: it fires from that thread's message
// loop, whichever window the loop serves.
class Timer : public IPlatformTimer
{
public:
	explicit Timer (IPlatformTimerCallback* callback);
	~Timer () noexcept override;

	bool start (uint32 fireTimeMs) override;
	bool stop () override;

private:
	IPlatformTimerCallback* callback;
	uintptr_t id {0};
};

} // namespace Win32
} // namespace VSTGUI
