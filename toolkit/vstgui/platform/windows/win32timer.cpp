// SPDX-License-Identifier: GPL-3.0-or-later
#include "win32timer.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <map>

namespace VSTGUI {
namespace Win32 {

namespace {

// Running timers by their system id. Timers live on the user-interface
// thread only.
std::map<UINT_PTR, IPlatformTimerCallback*>& running ()
{
	static std::map<UINT_PTR, IPlatformTimerCallback*> timers;
	return timers;
}

void CALLBACK onTimer (HWND, UINT, UINT_PTR id, DWORD)
{
	auto it = running ().find (id);
	// The callback may stop or destroy its timer: nothing is touched after.
	if (it != running ().end ())
		it->second->fire ();
}

} // namespace

Timer::Timer (IPlatformTimerCallback* timerCallback) : callback (timerCallback) {}

Timer::~Timer () noexcept
{
	stop ();
}

bool Timer::start (uint32 fireTimeMs)
{
	stop ();
	const UINT_PTR made = SetTimer (nullptr, 0, fireTimeMs > 0 ? fireTimeMs : 1, &onTimer);
	if (made == 0)
		return false;
	id = made;
	running ()[made] = callback;
	return true;
}

bool Timer::stop ()
{
	if (id == 0)
		return true;
	KillTimer (nullptr, id);
	running ().erase (id);
	id = 0;
	return true;
}

} // namespace Win32
} // namespace VSTGUI
