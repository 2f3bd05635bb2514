// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../vstguibase.h"

namespace VSTGUI {

class IPlatformTimerCallback
{
public:
	virtual ~IPlatformTimerCallback () noexcept = default;
	virtual void fire () = 0;
};

// A periodic timer that fires on the user-interface thread. Stopping it
// (or destroying it) from inside its own callback is safe.
class IPlatformTimer
{
public:
	virtual ~IPlatformTimer () noexcept = default;
	virtual bool start (uint32 fireTimeMs) = 0;
	virtual bool stop () = 0;
};

} // namespace VSTGUI
