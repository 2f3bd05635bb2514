// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// GDI+ as MinGW-w64 ships it: its headers want windows.h first and the
// min/max functions of the standard library, not the macros.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
using std::max;
using std::min;
#include <objidl.h>
#include <gdiplus.h>

#include <string>

namespace VSTGUI {
namespace GdiPlus {

// UTF-8 to the UTF-16 of the Windows interfaces.
inline std::wstring widen (const char* text)
{
	if (!text || !*text)
		return {};
	const int length = MultiByteToWideChar (CP_UTF8, 0, text, -1, nullptr, 0);
	if (length <= 1)
		return {};
	std::wstring wide (static_cast<size_t> (length), L'\0');
	MultiByteToWideChar (CP_UTF8, 0, text, -1, wide.data (), length);
	wide.resize (static_cast<size_t> (length - 1));
	return wide;
}

} // namespace GdiPlus
} // namespace VSTGUI
