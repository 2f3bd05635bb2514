// SPDX-License-Identifier: GPL-3.0-or-later
// The Linux platform: X11 windows, cairo drawing, pango text, host run loop.
#include "../../cbitmap.h"
#include "../iplatformfactory.h"
#include "cairobitmap.h"
#include "cairodrawcontext.h"
#include "linuxfileselector.h"
#include "linuxtimer.h"
#include "x11frame.h"

#include <ctime>

namespace VSTGUI {

namespace {

// The one Linux implementation of IPlatformFactory, handed out by getPlatformFactory. It keeps no
// state: each method passes its work to the X11 frame, timer and file selector classes or to the
// cairo bitmap and text code.
class LinuxFactory : public IPlatformFactory
{
public:
	uint64 getTicks () const override
	{
		timespec now {};
		clock_gettime (CLOCK_MONOTONIC, &now);
		// Milliseconds on the monotonic clock, so setting the wall clock never makes ticks jump or
		// run backwards. Nanoseconds are truncated: 2 s and 999999999 ns give 2999.
		return static_cast<uint64> (now.tv_sec) * 1000u + static_cast<uint64> (now.tv_nsec / 1000000);
	}

	std::unique_ptr<IPlatformFrame> createFrame (IPlatformFrameCallback* frame, const CRect& size, void* parent,
	                                             PlatformType parentType, IPlatformFrameConfig* config) override
	{
		// Frame::create answers null for a parent that is not an X11 window id, or when the
		// display or the window cannot be opened.
		return X11::Frame::create (frame, size, parent, parentType, config);
	}

	SharedPointer<IPlatformBitmap> createBitmap (const CPoint& size) override
	{
		return Cairo::Bitmap::create (size);
	}

	SharedPointer<IPlatformBitmap> createBitmapFromPNG (const void* data, size_t size) override
	{
		return Cairo::Bitmap::createFromPNG (data, size);
	}

	SharedPointer<IPlatformBitmap> createBitmapOnPixels (const uint32* pixels, const CPoint& size, int32 bytesPerRow,
	                                                     std::shared_ptr<const void> owner) override
	{
		return Cairo::Bitmap::createOnPixels (pixels, size, bytesPerRow, std::move (owner));
	}

	SharedPointer<COffscreenContext> createOffscreenContext (const CPoint& size, double scale) override
	{
		// The bitmap is made in device pixels, rounded up, and the draw context gets the scale:
		// 100.5 by 40 at scale 2 gives a 201 by 80 bitmap.
		auto pixels = Cairo::Bitmap::create (CPoint (std::ceil (size.x * scale), std::ceil (size.y * scale)));
		// A failed bitmap means no offscreen context at all, rather than one that draws into
		// nothing.
		if (!pixels)
			return nullptr;
		auto bitmap = makeOwned<CBitmap> (SharedPointer<IPlatformBitmap> (pixels));
		return makeOwned<Cairo::DrawContext> (bitmap, scale);
	}

	std::unique_ptr<IPlatformTimer> createTimer (IPlatformTimerCallback* callback) override
	{
		// The one-argument constructor makes the timer a run-loop observer. So it waits for a
		// module-wide loop if none is known yet, and it moves when that loop changes.
		return std::make_unique<X11::Timer> (callback);
	}

	CCoord getStringWidth (const CFontDesc& font, const std::string& text) override
	{
		return Cairo::measureText (font, text);
	}

	std::unique_ptr<IPlatformFileSelector> createFileSelector () override
	{
		return std::make_unique<X11::FileSelector> ();
	}
};

} // namespace

IPlatformFactory& getPlatformFactory ()
{
	// A function-local static: it is made on the first call and shared by every caller after that.
	static LinuxFactory factory;
	return factory;
}

} // namespace VSTGUI
