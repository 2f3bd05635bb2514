// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopscale.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace {

// The dots per inch of the monitor the window is on, as this process sees
// them: a process that is not aware of high densities sees 96 everywhere
// (Windows stretches its windows), which makes a factor of 1, as it should.
int windowDpi(HWND window)
{
    // Windows 10 (1607) and later know the monitor of each window.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow && window && IsWindow(window))
        if (const UINT dpi = getDpiForWindow(window); dpi > 0)
            return static_cast<int>(dpi);
    // Before that, and before the editor is placed: the screen's.
    HDC screen = GetDC(nullptr);
    if (!screen)
        return 0;
    const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
    return dpi;
}

} // namespace

double desktopContentScale(void* parentWindow)
{
    const double factor = windowDpi(static_cast<HWND>(parentWindow)) / 96.0;
    return factor > 0.0 && factor <= kLargestContentScale ? factor : 1.0;
}
