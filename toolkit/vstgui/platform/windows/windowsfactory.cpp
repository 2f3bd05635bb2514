// SPDX-License-Identifier: GPL-3.0-or-later
// The Windows platform: Win32 child windows, GDI+ drawing, bitmaps and
// text, timers on the thread's message loop.
#include "../../cbitmap.h"
#include "../iplatformfactory.h"
#include "gdiplusbitmap.h"
#include "gdiplusdrawcontext.h"
#include "win32frame.h"
#include "win32timer.h"

#include <cmath>

namespace VSTGUI {

namespace {

// The only Windows platform factory; it keeps no state of its own and passes each request to the
// Win32 frame and timer or to the GDI+ bitmap and text code.
class WindowsFactory : public IPlatformFactory
{
public:
	// Milliseconds since the system started, from the 64-bit counter, which does not wrap the way
	// the 32-bit GetTickCount does.
	uint64 getTicks () const override { return GetTickCount64 (); }

	std::unique_ptr<IPlatformFrame> createFrame (IPlatformFrameCallback* frame, const CRect& size, void* parent,
	                                             PlatformType parentType, IPlatformFrameConfig*) override
	{
		// The frame configuration argument is ignored; only the callback, size, parent handle and
		// parent type reach the Win32 frame.
		return Win32::Frame::create (frame, size, parent, parentType);
	}

	SharedPointer<IPlatformBitmap> createBitmap (const CPoint& size) override
	{
		return GdiPlus::Bitmap::create (size);
	}

	SharedPointer<IPlatformBitmap> createBitmapFromPNG (const void* data, size_t size) override
	{
		return GdiPlus::Bitmap::createFromPNG (data, size);
	}

	SharedPointer<IPlatformBitmap> createBitmapOnPixels (const uint32* pixels, const CPoint& size, int32 bytesPerRow,
	                                                     std::shared_ptr<const void> owner) override
	{
		return GdiPlus::Bitmap::createOnPixels (pixels, size, bytesPerRow, std::move (owner));
	}

	SharedPointer<COffscreenContext> createOffscreenContext (const CPoint& size, double scale) override
	{
		// The pixel bitmap is sized in device pixels, the logical size times the scale rounded up:
		// 100.5 x 40 at scale 2 gives 201 x 80, and at scale 1.5 gives 151 x 60.
		auto pixels = GdiPlus::Bitmap::create (CPoint (std::ceil (size.x * scale), std::ceil (size.y * scale)));
		// No context when GDI+ could not make the bitmap.
		if (!pixels)
			return nullptr;
		// The context draws into a CBitmap that wraps those pixels, and it is given the same scale
		// they were sized with.
		auto bitmap = makeOwned<CBitmap> (SharedPointer<IPlatformBitmap> (pixels));
		return makeOwned<GdiPlus::DrawContext> (bitmap, scale);
	}

	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) override
	{
		// The caller owns the timer; destroying it stops it.
		return std::make_unique<Win32::Timer> (callback);
	}

	CCoord getStringWidth (const CFontDesc& font, const std::string& text) override
	{
		return GdiPlus::measureText (font, text);
	}

	// The save dialog is not there yet: file selections answer "cancelled".
	std::unique_ptr<IPlatformFileSelector> createFileSelector () override { return nullptr; }
};

} // namespace

IPlatformFactory& getPlatformFactory ()
{
	// Built once, on the first call, and shared by every caller until the program ends.
	static WindowsFactory factory;
	return factory;
}

} // namespace VSTGUI
