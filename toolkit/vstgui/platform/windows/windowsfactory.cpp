// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows platform. Windows of its own, drawing, bitmaps, text and file
// dialogs are not there yet: frames, bitmaps and offscreen contexts cannot be
// made, so an editor answers that it cannot open, and nothing else fails.
#include "../../cdrawcontext.h"
#include "../iplatformfactory.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace VSTGUI {

namespace {

class WindowsFactory : public IPlatformFactory
{
public:
	uint64 getTicks () const override { return GetTickCount64 (); }

	std::unique_ptr<IPlatformFrame> createFrame (IPlatformFrameCallback*, const CRect&, void*, PlatformType,
	                                             IPlatformFrameConfig*) override
	{
		return nullptr;
	}

	SharedPointer<IPlatformBitmap> createBitmap (const CPoint&) override { return nullptr; }

	SharedPointer<IPlatformBitmap> createBitmapFromPNG (const void*, size_t) override { return nullptr; }

	SharedPointer<COffscreenContext> createOffscreenContext (const CPoint&, double) override { return nullptr; }

	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback*) override { return nullptr; }

	CCoord getStringWidth (const CFontDesc&, const std::string&) override { return 0.; }

	std::unique_ptr<IPlatformFileSelector> createFileSelector () override { return nullptr; }
};

} // namespace

IPlatformFactory& getPlatformFactory ()
{
	static WindowsFactory factory;
	return factory;
}

} // namespace VSTGUI
