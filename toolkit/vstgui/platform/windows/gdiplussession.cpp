// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdiplussession.h"

#include "gdiplusheaders.h"

#include <atomic>
#include <mutex>

namespace VSTGUI {
namespace GdiPlus {

namespace {

std::mutex sessionMutex;

int sessions = 0;
ULONG_PTR token = 0;
bool started = false;
// Set from DllMain, which must not wait for a lock that a thread inside
// GDI+ (itself waiting for the loader) may hold.
std::atomic<bool> unloading {false};

} // namespace

Session::Session ()
{
	std::lock_guard<std::mutex> lock (sessionMutex);
	if (sessions++ == 0)
	{
		Gdiplus::GdiplusStartupInput input;
		started = Gdiplus::GdiplusStartup (&token, &input, nullptr) == Gdiplus::Ok;
	}
}

Session::~Session () noexcept
{
	std::lock_guard<std::mutex> lock (sessionMutex);
	if (--sessions == 0 && started && !unloading)
	{
		// The GDI+ classes of MinGW keep the generic string format and font family
		// of the first session for good; they are invalid once that session ends.
		// They are forgotten then (the small wrappers are left, as their deletion
		// would call into the ended session), so the next session makes its own.
		Gdiplus::_GdipStringFormatCachedGenericTypographic = nullptr;
		Gdiplus::_GdipFontFamilyCachedGenericSansSerif = nullptr;
		Gdiplus::GdiplusShutdown (token);
		started = false;
	}
}

void Session::moduleUnloading ()
{
	unloading.store (true);
}

bool Session::ok () const
{
	std::lock_guard<std::mutex> lock (sessionMutex);
	return started;
}

} // namespace GdiPlus
} // namespace VSTGUI
