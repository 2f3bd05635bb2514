// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace VSTGUI {

// Kind of native parent handle given to CFrame::open.
enum class PlatformType
{
	kHWND,              // Windows window handle
	kX11EmbedWindowID,  // X11 window id (the value of the pointer is the id)
#if defined(_WIN32)
	kDefaultNative = kHWND
#else
	kDefaultNative = kX11EmbedWindowID
#endif
};

// Back-end specific options for opening a frame (see the platform's header).
class IPlatformFrameConfig
{
public:
	virtual ~IPlatformFrameConfig () noexcept = default;
};

} // namespace VSTGUI
